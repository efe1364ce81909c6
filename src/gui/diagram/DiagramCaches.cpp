/*
 * Keeps what the screen diagram reuses between paints. PictureTextCache holds each text prepared
 * as a static text with its width, and stage-number strings by number. ScreenLowerSteps gathers
 * every input that decides the screen's lower drawing steps. LowerStepsCache holds one image for
 * one such key and remembers the key last asked about, so the renderer keeps an image only after
 * the same key comes twice in a row.
 */
#include "gui/diagram/DiagramCaches.h"

#include <QTransform>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/NumberText.h"
#include "gui/diagram/DiagramRenderer.h"

namespace zelkor {

std::size_t PictureTextCache::TextHash::operator()(const QString& text) const noexcept {
    // 64-bit FNV-1a over the UTF-16 units: xor each unit in, then multiply by the prime.
    std::uint64_t hash = 14695981039346656037ull;
    for (const QChar unit : text) {
        hash ^= unit.unicode();
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

const PictureTextCache::Entry& PictureTextCache::Get(const QString& text,
                                                     const QFontMetricsF& metrics) {
    auto found = entries_.find(text);
    if (found != entries_.end()) return found->second;
    // Stage numbers and titles come and go; the cache is simply emptied
    // when it has grown past what one diagram ever shows.
    if (entries_.size() >= kCapacity) entries_.clear();
    Entry entry;
    entry.text = QStaticText(text);
    entry.text.setTextFormat(Qt::PlainText);
    entry.text.setPerformanceHint(QStaticText::AggressiveCaching);
    // Laid out for an untransformed painter in the picture font, whatever font `metrics` measures.
    entry.text.prepare(QTransform(), DiagramPictureFont());
    entry.advance = metrics.horizontalAdvance(text);
    return entries_.emplace(text, std::move(entry)).first->second;
}

const QString& PictureTextCache::StageNumber(int number) {
    const auto index = static_cast<std::size_t>(std::max(number, 0));
    // Slots are filled on first use: StageNumber(7) on an empty vector grows it to 8 slots and
    // fills only slot 7.
    if (index >= stageNumbers_.size()) stageNumbers_.resize(index + 1);
    QString& text = stageNumbers_[index];
    if (text.isEmpty()) text = QString::fromStdString(TrimmedPlainNumberText(number));
    return text;
}

ScreenLowerSteps ScreenLowerSteps::Of(const DiagramTarget& target,
                                      const CalculationOutcome& outcome, const DiagramTexts& texts,
                                      QSize size) {
    ScreenLowerSteps key;
    key.size = size;
    key.outerWidth = target.outerWidth;
    key.outerHeight = target.outerHeight;
    key.foreground = target.foreground.rgba();
    key.background = target.background.rgba();
    key.decimalSymbol = texts.decimalSymbol;
    // Fields of steps not drawn keep their defaults, so old values there cannot make two keys
    // differ.
    switch (outcome.progress) {
        case CalculationProgress::InputsUnread:
            key.lastStep = 3;
            break;
        case CalculationProgress::PointsPlaced:
            key.lastStep = 4;
            break;
        default:
            key.lastStep = 5;
            break;
    }
    if (key.lastStep >= 4) {
        key.xB = outcome.xB;
        key.zF = outcome.zF;
        key.xD = outcome.xD;
    }
    if (key.lastStep >= 5) key.curve = outcome.curve;
    return key;
}

bool ScreenLowerSteps::operator==(const ScreenLowerSteps& other) const {
    return size == other.size && outerWidth == other.outerWidth &&
           outerHeight == other.outerHeight && foreground == other.foreground &&
           background == other.background && decimalSymbol == other.decimalSymbol &&
           lastStep == other.lastStep && xB == other.xB && zF == other.zF && xD == other.xD &&
           std::equal(curve.begin(), curve.end(), other.curve.begin(),
                      [](const DiagramPoint& a, const DiagramPoint& b) {
                          return a.x == b.x && a.y == b.y;
                      });
}

bool LowerStepsCache::SeenLastTime(const ScreenLowerSteps& key) {
    // The key is recorded either way, so a changed key resets the count of repeats.
    const bool seen = lastSeen_.has_value() && *lastSeen_ == key;
    lastSeen_ = key;
    return seen;
}

QImage& LowerStepsCache::Keep(const ScreenLowerSteps& key) {
    key_ = key;
    // The image is only reallocated on a size change; otherwise the old pixels stay until the
    // caller draws over them.
    if (image_.size() != key.size) image_ = QImage(key.size, QImage::Format_RGB32);
    return image_;
}

}  // namespace zelkor
