#include "viewer/FormulaObject.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <algorithm>
#include <utility>

namespace zelkor {

namespace {

// Proportions of the font's em (its height in pixels).
constexpr double kThinSpace = 1.0 / 6;     // either side of a formula
constexpr double kRuleOverhang = 0.12;     // the rule beyond the wider part, each side
constexpr double kRuleGap = 0.12;          // between the rule and each part
constexpr double kScriptScale = 0.7;       // subscripts and exponents against their text
constexpr double kSubscriptDrop = 0.22;    // a subscript's baseline below the text's
constexpr double kSuperscriptRise = 0.42;  // an exponent's baseline above the text's
constexpr double kBraceWidth = 0.45;
constexpr double kBraceGap = 0.25;       // between the brace and the equations
constexpr double kBraceOverreach = 0.1;  // the brace above and below the equations

// Pixels of one em of `font` on `device`.
double Em(const QFont& font, const QPaintDevice* device) {
    return QFontMetricsF(font, device).height();
}

class Typesetter {
  public:
    explicit Typesetter(const QPaintDevice* device) : device_(device) {}

    FormulaLayout Formula(const MarkupItem& formula, const QFont& font) const {
        return formula.kind == MarkupKind::Fraction ? Fraction(formula, font)
                                                    : System(formula, font);
    }

  private:
    // The items of one part on one line.
    FormulaLayout Row(const MarkupText& items, const QFont& font) const {
        FormulaLayout row;
        for (const MarkupItem& item : items) {
            QFont styled = font;
            styled.setBold(item.bold);
            styled.setItalic(item.italic);
            switch (item.kind) {
                case MarkupKind::Text:
                    if (item.subscript) {
                        AppendScript(row, QString::fromStdString(item.text), styled,
                                     kSubscriptDrop);
                    } else {
                        AppendText(row, QString::fromStdString(item.text), styled, 0);
                    }
                    break;
                case MarkupKind::Exponent: {
                    std::string exponent = item.text;
                    if (!exponent.empty() && exponent.front() == '+') exponent.erase(0, 1);
                    AppendText(row, QStringLiteral("\u00d710"), styled, 0);
                    AppendScript(row, QString::fromStdString(exponent), styled, -kSuperscriptRise);
                    break;
                }
                case MarkupKind::Picture:
                    AppendText(row, QStringLiteral("[%1]").arg(QString::fromStdString(item.text)),
                               font, 0);
                    break;
                case MarkupKind::Fraction:
                case MarkupKind::EquationSystem:
                    Append(row, Formula(item, font), 0);
                    break;
                case MarkupKind::ColumnStop:
                case MarkupKind::LineBreak:
                    AppendText(row, QStringLiteral(" "), font, 0);
                    break;
            }
        }
        return row;
    }

    static QFont ScriptFont(const QFont& font) {
        QFont small = font;
        small.setPointSizeF(font.pointSizeF() * kScriptScale);
        return small;
    }

    void AppendScript(FormulaLayout& row, const QString& text, const QFont& font,
                      double drop) const {
        AppendText(row, text, ScriptFont(font), drop * Em(font, device_));
    }

    // How far below the baseline a row of `font` with a subscript reaches.
    double SubscriptDepth(const QFont& font) const {
        return QFontMetricsF(ScriptFont(font), device_).descent() +
               kSubscriptDrop * Em(font, device_);
    }

    // `text` after what `row` holds, its baseline `drop` pixels below the row's.
    void AppendText(FormulaLayout& row, const QString& text, const QFont& font, double drop) const {
        const QFontMetricsF metrics(font, device_);
        row.texts.push_back({text, font, QPointF(row.width, drop)});
        row.width += metrics.horizontalAdvance(text);
        row.ascent = std::max(row.ascent, metrics.ascent() - drop);
        row.descent = std::max(row.descent, metrics.descent() + drop);
    }

    static void Append(FormulaLayout& row, const FormulaLayout& part, double drop) {
        Place(row, part, QPointF(row.width, drop));
        row.width += part.width;
        row.ascent = std::max(row.ascent, part.ascent - drop);
        row.descent = std::max(row.descent, part.descent + drop);
    }

    // Copies the pieces of `part` into `into`, moved by `offset`.
    static void Place(FormulaLayout& into, const FormulaLayout& part, QPointF offset) {
        for (const FormulaText& text : part.texts) {
            into.texts.push_back({text.text, text.font, text.origin + offset});
        }
        for (const QRectF& rule : part.rules) into.rules.push_back(rule.translated(offset));
        for (const QRectF& brace : part.braces) into.braces.push_back(brace.translated(offset));
    }

    // The height of the fraction rule and of the middle of a system above the
    // baseline: the middle of the lower-case letters, where a minus sign is.
    double Axis(const QFont& font) const { return QFontMetricsF(font, device_).xHeight() / 2; }

    FormulaLayout Fraction(const MarkupItem& fraction, const QFont& font) const {
        const QFontMetricsF metrics(font, device_);
        const double em = metrics.height();
        const double thin = kThinSpace * em;
        const double rule = std::max(1.0, metrics.lineWidth());
        const double gap = kRuleGap * em;
        const double axis = Axis(font);
        const FormulaLayout numerator = Row(fraction.parts->first, font);
        const FormulaLayout denominator = Row(fraction.parts->second, font);
        const double ruleWidth =
            std::max(numerator.width, denominator.width) + 2 * kRuleOverhang * em;

        FormulaLayout layout;
        layout.width = ruleWidth + 2 * thin;
        const double ruleTop = -axis - rule / 2;
        layout.rules.emplace_back(thin, ruleTop, ruleWidth, rule);
        // Every numerator stands on one baseline a fixed distance above its
        // rule, and every denominator hangs from one below it, whether they
        // hold a subscript (zF) or not (q), so the fractions of a line match;
        // only a part taller than that (a fraction in it) moves further out.
        const double numeratorBaseline =
            ruleTop - gap - std::max(SubscriptDepth(font), numerator.descent);
        const double denominatorBaseline =
            ruleTop + rule + gap + std::max(metrics.ascent(), denominator.ascent);
        Place(layout, numerator,
              QPointF(thin + (ruleWidth - numerator.width) / 2, numeratorBaseline));
        Place(layout, denominator,
              QPointF(thin + (ruleWidth - denominator.width) / 2, denominatorBaseline));
        layout.ascent = numerator.ascent - numeratorBaseline;
        layout.descent = denominatorBaseline + denominator.descent;
        return layout;
    }

    FormulaLayout System(const MarkupItem& system, const QFont& font) const {
        const QFontMetricsF metrics(font, device_);
        const double em = metrics.height();
        const double thin = kThinSpace * em;
        const FormulaLayout upper = Row(system.parts->first, font);
        const FormulaLayout lower = Row(system.parts->second, font);
        // The text's own line spacing, more where a row holds a fraction.
        const double baselines =
            std::max(metrics.lineSpacing(), upper.descent + metrics.leading() + lower.ascent);
        const double overreach = kBraceOverreach * em;
        const double height = overreach + upper.ascent + baselines + lower.descent + overreach;
        const double top = -Axis(font) - height / 2;
        const double braceWidth = kBraceWidth * em;
        const double rowsLeft = thin + braceWidth + kBraceGap * em;

        FormulaLayout layout;
        layout.braces.emplace_back(thin, top, braceWidth, height);
        const double upperBaseline = top + overreach + upper.ascent;
        Place(layout, upper, QPointF(rowsLeft, upperBaseline));
        Place(layout, lower, QPointF(rowsLeft, upperBaseline + baselines));
        layout.width = rowsLeft + std::max(upper.width, lower.width) + thin;
        layout.ascent = -top;
        layout.descent = top + height;
        return layout;
    }

    const QPaintDevice* device_;
};

// An opening brace filling `box`: two strokes that meet in a point at the
// left of its middle.
QPainterPath BracePath(const QRectF& box) {
    const double right = box.right();
    const double stem = box.left() + box.width() / 2;
    const double hook = std::min(box.width() / 2, box.height() / 4);
    const double middle = box.center().y();
    QPainterPath path;
    path.moveTo(right, box.top());
    path.quadTo(stem, box.top(), stem, box.top() + hook);
    path.lineTo(stem, middle - hook);
    path.quadTo(stem, middle, box.left(), middle);
    path.quadTo(stem, middle, stem, middle + hook);
    path.lineTo(stem, box.bottom() - hook);
    path.quadTo(stem, box.bottom(), right, box.bottom());
    return path;
}

const QPaintDevice* LayoutDevice(QTextDocument* document) {
    return document->documentLayout()->paintDevice();
}

}  // namespace

FormulaObject::FormulaObject(std::shared_ptr<const void> owner, QObject* parent)
    : QObject(parent), owner_(std::move(owner)) {}

int FormulaObject::Add(const MarkupItem& formula) {
    formulas_.push_back(&formula);
    typeset_.emplace_back();
    return int(formulas_.size() - 1);
}

FormulaLayout FormulaObject::Typeset(const MarkupItem& formula, const QFont& font,
                                     const QPaintDevice* device) {
    return Typesetter(device).Formula(formula, font);
}

const FormulaLayout* FormulaObject::LayoutOf(QTextDocument* document, const QTextFormat& format) {
    const int index = format.intProperty(kFormulaProperty);
    if (index < 0 || std::size_t(index) >= formulas_.size()) return nullptr;
    const QFont font = format.toCharFormat().font();
    const QPaintDevice* device = LayoutDevice(document);
    const int dotsPerInchX = device ? device->logicalDpiX() : 0;
    const int dotsPerInchY = device ? device->logicalDpiY() : 0;
    std::optional<TypesetFormula>& typeset = typeset_[std::size_t(index)];
    if (!typeset || typeset->font != font || typeset->dotsPerInchX != dotsPerInchX ||
        typeset->dotsPerInchY != dotsPerInchY) {
        typeset = TypesetFormula{font, dotsPerInchX, dotsPerInchY,
                                 Typeset(*formulas_[std::size_t(index)], font, device)};
    }
    return &typeset->layout;
}

// The line centres the object on its baseline (AlignMiddle): the box is as
// tall above the baseline as below, so the formula's own baseline meets the
// text's.
QSizeF FormulaObject::intrinsicSize(QTextDocument* document, int, const QTextFormat& format) {
    const FormulaLayout* layout = LayoutOf(document, format);
    if (!layout) return QSizeF();
    return QSizeF(layout->width, 2 * std::max(layout->ascent, layout->descent));
}

void FormulaObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                               const QTextFormat& format) {
    const FormulaLayout* layout = LayoutOf(document, format);
    if (!layout) return;
    const QPointF baseline(rect.left(), rect.top() + rect.height() / 2);
    const QColor ink = painter->pen().color();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    for (const FormulaText& text : layout->texts) {
        painter->setFont(text.font);
        painter->drawText(baseline + text.origin, text.text);
    }
    for (const QRectF& rule : layout->rules) painter->fillRect(rule.translated(baseline), ink);
    if (!layout->braces.empty()) {
        const QFont font = format.toCharFormat().font();
        QPen pen(ink, std::max(1.0, QFontMetricsF(font, LayoutDevice(document)).lineWidth() * 1.5));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        for (const QRectF& brace : layout->braces) {
            painter->drawPath(BracePath(brace.translated(baseline)));
        }
    }
    painter->restore();
}

}  // namespace zelkor
