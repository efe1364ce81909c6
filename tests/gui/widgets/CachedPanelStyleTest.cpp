// The program's style draws every line edit as Fusion does, from a copy of its
// panel: a box looks the same as under Fusion in each of its states, on a
// coloured window, and a second paint, taken from the copy, gives the same.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QWidget>
#include <memory>

#include "gui/widgets/CachedPanelStyle.h"

namespace zelkor {
namespace {

struct PanelRow {
    const char* name;
    QSize size;
    bool enabled;
    bool readOnly;
    bool focused;
};

class CachedPanelStyleLooks : public ::testing::TestWithParam<PanelRow> {};

// Builds a window 20 pixels larger than the box each way, with a fixed window colour and an
// auto-filled background, and puts the box at (10, 10), so the picture holds the box with a
// 10-pixel band of window around it. The image is filled with magenta first, so any pixel the
// window leaves unpainted shows up.
QImage Render(QStyle* style, const PanelRow& row) {
    QWidget window;
    window.setStyle(style);
    window.resize(row.size + QSize(20, 20));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(212, 208, 200));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // The window is the box's parent, so the box is deleted with the window when Render returns.
    auto* box = new QLineEdit(QStringLiteral("0.85"), &window);
    box->setStyle(style);
    box->setGeometry(QRect(QPoint(10, 10), row.size));
    box->setEnabled(row.enabled);
    box->setReadOnly(row.readOnly);
    // With the caret at 0, every render shows the same, leading part of the text.
    box->setCursorPosition(0);
    // A box only takes focus in a shown, active window once events are processed; the check makes
    // sure the Focused row really compares focused boxes.
    if (row.focused) {
        window.show();
        window.activateWindow();
        box->setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(box->hasFocus());
    }
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    window.render(&image);
    return image;
}

// Fusion and the cached style each get their own Fusion instance. The cached style paints twice:
// the first paint makes the copy and the second is drawn from it, and each must match Fusion pixel
// for pixel.
TEST_P(CachedPanelStyleLooks, DrawsTheBoxAsFusionDoes) {
    const PanelRow& row = GetParam();
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    CachedPanelStyle cached(QStyleFactory::create(QStringLiteral("Fusion")));
    const QImage expected = Render(fusion.get(), row);
    EXPECT_TRUE(Render(&cached, row) == expected) << "first paint";
    EXPECT_TRUE(Render(&cached, row) == expected) << "paint from the copy";
}

// Covers a narrow and a wide box, a read-only one, a disabled one and a focused one.
INSTANTIATE_TEST_SUITE_P(States, CachedPanelStyleLooks,
                         ::testing::Values(PanelRow{"Input", QSize(56, 20), true, false, false},
                                           PanelRow{"Wide", QSize(288, 20), true, false, false},
                                           PanelRow{"ReadOnly", QSize(120, 20), true, true, false},
                                           PanelRow{"Disabled", QSize(56, 20), false, false, false},
                                           PanelRow{"Focused", QSize(56, 20), true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelkor
