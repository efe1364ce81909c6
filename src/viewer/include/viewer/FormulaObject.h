// Typesets the report's fractions and two-equation systems as objects inside
// a line of the laid-out document, as a worked solution is written by hand:
// numerator and denominator centred over and under a rule a little wider
// than the wider of them, on baselines a fixed distance from the rule (so
// the fractions of a line match), a thin space on either side, and a brace
// as tall as both equations, which stand at the text's line spacing.
#pragma once

#include <QFont>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextObjectInterface>
#include <memory>
#include <optional>
#include <vector>

#include "core/ReportMarkup.h"

class QPaintDevice;

namespace zelkor {

// One run of text of a typeset formula, drawn from `origin` on its baseline.
struct FormulaText {
    QString text;
    QFont font;
    QPointF origin;  // pixels from the formula's left end and baseline
};

// A formula laid out in pixels, its baseline at y = 0 and y growing down.
struct FormulaLayout {
    double width = 0;    // thin spaces on both sides included
    double ascent = 0;   // above the baseline
    double descent = 0;  // below the baseline
    std::vector<FormulaText> texts;
    std::vector<QRectF> rules;   // fraction rules, filled
    std::vector<QRectF> braces;  // boxes the system braces are drawn in
};

class FormulaObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    // The object type of a formula's character format.
    static constexpr int kObjectType = QTextFormat::UserObject + 1;
    // Properties of that format: the formula's number (int, from Add) and
    // its text on one line (QString), which is what copying gives.
    static constexpr int kFormulaProperty = QTextFormat::UserProperty + 1;
    static constexpr int kCopyTextProperty = QTextFormat::UserProperty + 2;

    // `owner` keeps alive the items whose addresses Add is given.
    FormulaObject(std::shared_ptr<const void> owner, QObject* parent);

    // Number of `formula` (a fraction or a system) for kFormulaProperty.
    int Add(const MarkupItem& formula);

    // `formula` typeset in `font` (upright, regular: the style of its items
    // is their own) for `device`, or for the screen when it is null.
    static FormulaLayout Typeset(const MarkupItem& formula, const QFont& font,
                                 const QPaintDevice* device);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

  private:
    // A formula typeset in `font` for a device of that resolution.
    struct TypesetFormula {
        QFont font;
        int dotsPerInchX = 0;  // of the layout's device; 0 for the screen
        int dotsPerInchY = 0;
        FormulaLayout layout;
    };

    // The formula of `format` typeset for `document`'s layout, or null for
    // a format of no formula. Typeset once for each font and resolution:
    // the layout asks for a formula's size and draws it many times.
    const FormulaLayout* LayoutOf(QTextDocument* document, const QTextFormat& format);

    std::shared_ptr<const void> owner_;
    std::vector<const MarkupItem*> formulas_;
    std::vector<std::optional<TypesetFormula>> typeset_;  // by formula number
};

}  // namespace zelkor
