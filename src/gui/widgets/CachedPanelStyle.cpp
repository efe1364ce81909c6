#include "gui/widgets/CachedPanelStyle.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionFrame>

namespace zelkor {

CachedPanelStyle::CachedPanelStyle(QStyle* base) : QProxyStyle(base) {}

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
    const qreal ratio = painter->device()->devicePixelRatio();
    const QString key = QStringLiteral("zelkor-line-edit-panel-%1x%2-%3-%4-%5-%6-%7-%8-%9")
                            .arg(option->rect.width())
                            .arg(option->rect.height())
                            .arg(static_cast<uint>(option->state))
                            .arg(frame->lineWidth)
                            .arg(frame->midLineWidth)
                            .arg(static_cast<uint>(frame->features))
                            .arg(option->palette.cacheKey())
                            .arg(static_cast<int>(option->direction))
                            .arg(ratio);
    QPixmap panel;
    if (!QPixmapCache::find(key, &panel)) {
        panel = QPixmap(option->rect.size() * ratio);
        panel.setDevicePixelRatio(ratio);
        panel.fill(Qt::transparent);
        QStyleOptionFrame placed = *frame;
        placed.rect = QRect(QPoint(0, 0), option->rect.size());
        QPainter panelPainter(&panel);
        QProxyStyle::drawPrimitive(element, &placed, &panelPainter, widget);
        panelPainter.end();
        QPixmapCache::insert(key, panel);
    }
    painter->drawPixmap(option->rect.topLeft(), panel);
}

}  // namespace zelkor
