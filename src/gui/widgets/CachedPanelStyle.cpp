#include "gui/widgets/CachedPanelStyle.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleOptionFrame>
#include <utility>
#include <vector>

namespace zelkor {

namespace {

// What a line edit's panel looks like: two panels with equal keys draw alike.
struct PanelKey {
    QSize size;
    quint64 state = 0;
    int lineWidth = 0;
    int midLineWidth = 0;
    quint64 features = 0;
    qint64 palette = 0;
    int direction = 0;
    qreal ratio = 1;

    bool operator==(const PanelKey& other) const {
        return size == other.size && state == other.state && lineWidth == other.lineWidth &&
               midLineWidth == other.midLineWidth && features == other.features &&
               palette == other.palette && direction == other.direction && ratio == other.ratio;
    }
};

}  // namespace

// The panels drawn so far: a window has a handful of box sizes and states, so
// a short list searched in order does; it starts afresh when it has grown past
// what the program's windows show. Used on the GUI thread only.
class CachedPanelStyle::PanelCache {
  public:
    const QPixmap* Find(const PanelKey& key) const {
        for (const auto& [kept, panel] : panels_) {
            if (kept == key) return &panel;
        }
        return nullptr;
    }
    const QPixmap& Keep(const PanelKey& key, QPixmap panel) {
        if (panels_.size() >= kCapacity) panels_.clear();
        panels_.emplace_back(key, std::move(panel));
        return panels_.back().second;
    }

  private:
    static constexpr std::size_t kCapacity = 64;
    std::vector<std::pair<PanelKey, QPixmap>> panels_;
};

CachedPanelStyle::CachedPanelStyle(QStyle* base)
    : QProxyStyle(base), cache_(std::make_unique<PanelCache>()) {}

CachedPanelStyle::~CachedPanelStyle() = default;

void CachedPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // Only what a copy reproduces: a plain base colour, drawn unscaled.
    if (element != PE_PanelLineEdit || frame == nullptr || painter == nullptr ||
        painter->device() == nullptr || option->rect.isEmpty() ||
        option->palette.base().style() != Qt::SolidPattern ||
        painter->worldTransform().type() > QTransform::TxTranslate ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter->opacity() != 1.0) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    PanelKey key;
    key.size = option->rect.size();
    key.state = static_cast<quint64>(option->state);
    key.lineWidth = frame->lineWidth;
    key.midLineWidth = frame->midLineWidth;
    key.features = static_cast<quint64>(frame->features);
    key.palette = option->palette.cacheKey();
    key.direction = static_cast<int>(option->direction);
    key.ratio = painter->device()->devicePixelRatio();

    const QPixmap* panel = cache_->Find(key);
    if (panel == nullptr) {
        QPixmap drawn(key.size * key.ratio);
        drawn.setDevicePixelRatio(key.ratio);
        drawn.fill(Qt::transparent);
        QStyleOptionFrame placed = *frame;
        placed.rect = QRect(QPoint(0, 0), key.size);
        QPainter panelPainter(&drawn);
        QProxyStyle::drawPrimitive(element, &placed, &panelPainter, widget);
        panelPainter.end();
        panel = &cache_->Keep(key, std::move(drawn));
    }
    painter->drawPixmap(option->rect.topLeft(), *panel);
}

}  // namespace zelkor
