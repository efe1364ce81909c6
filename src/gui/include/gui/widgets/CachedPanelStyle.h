// The program's widget style: Fusion, with the panel of every line edit (its
// base, its frame and the focus frame) drawn once per look and size and then
// copied. A drag rewrites a text box at every pointer move, and drawing the
// panel's rounded, antialiased frame afresh cost more than the text.
#pragma once

#include <QProxyStyle>
#include <memory>

namespace zelkor {

class CachedPanelStyle : public QProxyStyle {
  public:
    // Takes ownership of `base`.
    explicit CachedPanelStyle(QStyle* base);
    ~CachedPanelStyle() override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

  private:
    class PanelCache;
    std::unique_ptr<PanelCache> cache_;  // the panels drawn so far
};

}  // namespace zelkor
