// What the diagram's drawings keep between one drawing and the next: the
// picture texts laid out and the screen picture's lower steps as pixels. The
// owner of a run of drawings (the on-screen view, the report picture) holds
// them and hands them to every drawing; each is used on one thread.
#pragma once

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QSize>
#include <QStaticText>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/Calculation.h"

namespace zelkor {

struct DiagramTarget;
struct DiagramTexts;

// Texts of the picture font laid out once and kept between redraws, keyed by
// the text alone (the font is always the picture font): a drag redraws the
// same few dozen labels at every pointer move, and laying a text out costs
// far more than drawing it.
class PictureTextCache {
  public:
    struct Entry {
        QStaticText text;
        double advance = 0;  // pixels
    };

    // The text laid out in the picture font, whose metrics are `metrics`.
    const Entry& Get(const QString& text, const QFontMetricsF& metrics);
    // The text of stage number `number` (1 and up), made once per number.
    const QString& StageNumber(int number);

  private:
    // The texts are short and few: a plain FNV-1a over their UTF-16 units
    // costs a fraction of QHash's seeded hash, which every drawn text pays.
    struct TextHash {
        std::size_t operator()(const QString& text) const noexcept;
    };

    static constexpr std::size_t kCapacity = 1024;
    std::unordered_map<QString, Entry, TextHash> entries_;
    std::vector<QString> stageNumbers_;  // index: the stage number
};

// What a screen drawing draws below its lines: the fill, grid, ticks, frame
// and diagonal, the feed points once read and the curve once validated.
// Two drawings with equal keys have the same pixels there.
struct ScreenLowerSteps {
    QSize size;  // of the painted device, pixels
    double outerWidth = 0;
    double outerHeight = 0;
    QRgb foreground = 0;
    QRgb background = 0;
    QString decimalSymbol;
    int lastStep = 0;  // 3 (to the diagonal), 4 (feed points) or 5 (curve)
    double xB = 0;
    double zF = 0;
    double xD = 0;
    std::array<DiagramPoint, kCurvePoints> curve{};

    // The key of the screen drawing of `outcome` on a device of `size`.
    static ScreenLowerSteps Of(const DiagramTarget& target, const CalculationOutcome& outcome,
                               const DiagramTexts& texts, QSize size);

    bool operator==(const ScreenLowerSteps& other) const;
};

// The screen picture's first five steps (fill, grid, ticks, frame, diagonal,
// feed points, curve) as pixels, keyed by ScreenLowerSteps and kept once two
// drawings in a row shared them: copying them costs far less than drawing
// them again, while a drag that changes them at every move pays nothing.
// They are always drawn whole, also when the drawing that keeps them repaints
// only part of the screen: every later paint copies from them.
class LowerStepsCache {
  public:
    // The kept pixels for `key`, or null when none are kept.
    const QImage* Find(const ScreenLowerSteps& key) const {
        return !image_.isNull() && key_ == key ? &image_ : nullptr;
    }
    // Whether the drawing before this one had `key` too; remembers `key`.
    bool SeenLastTime(const ScreenLowerSteps& key);
    // The image to draw the steps of `key` into, the size of its device.
    QImage& Keep(const ScreenLowerSteps& key);

  private:
    ScreenLowerSteps key_;
    QImage image_;  // RGB32
    std::optional<ScreenLowerSteps> lastSeen_;
};

// Everything a run of drawings on one target keeps.
struct DiagramCaches {
    PictureTextCache texts;
    LowerStepsCache lowerSteps;
};

}  // namespace zelkor
