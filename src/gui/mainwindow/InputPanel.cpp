/*
 * Builds the input panel by hand from design sizes: the bordered cards, the column drawing, the
 * captions, the slider tracks and knobs, the equilibrium option buttons, the text boxes and the
 * edit-table button, all as children of the panel. Construction only creates these widgets.
 * PlaceControls then stacks the cards, with each card sharing the bottom border row of the card
 * above, and moves each card's contents to fixed offsets from its corner. CalculationTexts,
 * FractionTexts and Write are how the text boxes meet the core, and pointer moves over the panel
 * are passed on as a signal.
 */
#include "gui/mainwindow/InputPanel.h"

#include <QMouseEvent>
#include <QPalette>

#include "gui/widgets/Artwork.h"
#include "gui/widgets/DesignColours.h"
#include "gui/widgets/DesignFonts.h"

namespace zelkor {

namespace {

const QColor kNamesCardFill(159, 203, 255);
const QColor kCardBorder(255, 255, 255);
const QColor kTrackColour(145, 162, 200);
const QColor kResultBoxBackground(255, 255, 192);
const QColor kStreamLetterColour(128, 128, 128);

// Last row of a card: the card below starts on it.
int BottomRow(const QWidget* card) { return card->y() + card->height() - 1; }

// Both palette roles are set: labels and panels paint Window, while text boxes paint Base.
// autoFillBackground makes a child widget actually fill with that colour.
void SetBackground(QWidget* widget, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A transparent label whose text wraps inside its design size, as captions do.
QLabel* MakeCaption(QWidget* parent, int width, int height, const QFont& font,
                    const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->resize(width, height);
    return label;
}

QLabel* MakeStreamLetter(QWidget* parent, const QString& text, int left, int top, int width,
                         Qt::Alignment alignment) {
    // Word wrap is turned off after MakeCaption, so "L     D" stays on one line with its inner
    // spaces.
    QLabel* label = MakeCaption(parent, width, 19, ArialFont(9.75, true), text);
    label->setWordWrap(false);
    label->setAlignment(alignment | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kStreamLetterColour);
    label->setPalette(palette);
    label->move(left, top);
    return label;
}

}  // namespace

// Mouse tracking makes mouseMoveEvent fire even without a pressed button, which feeds MouseMoved.
InputPanel::InputPanel(QWidget* parent) : QWidget(parent) {
    SetBackground(this, kPanelColour);
    resize(kWidth, kHeight);
    setMouseTracking(true);
    CreateControls();
}

void InputPanel::CreateControls() {
    // Cards first, so that everything else stacks above their borders.
    using enum PanelCard;
    // Creation order sets the stacking among siblings: widgets made later draw above the cards'
    // borders.
    for (PanelCard card : {Names, Equilibrium, Alpha, Q, Feed, FeedPlate, PlateCount, Reflux,
                           Distillate, Rmin, Efficiency, Bottoms}) {
        // Only the Names card is filled. The others draw just a white border.
        const std::optional<QColor> fill =
            card == Names ? std::optional<QColor>(kNamesCardFill) : std::nullopt;
        cards_[static_cast<int>(card)] = new ShapeControl(this, kCardBorder, 1, fill);
    }

    columnDrawing_ = new QLabel(this);
    columnDrawing_->setPixmap(ColumnDrawingPixmap());
    columnDrawing_->setGeometry(175, 94, kColumnDrawingWidth, kColumnDrawingHeight);

    const QFont captionFont = ArialFont(9.75);
    // The lambda returns a reference, so the loops below can store the new labels into captions_.
    const auto caption = [this](PanelCaption which) -> QLabel*& {
        return captions_[static_cast<int>(which)];
    };
    using enum PanelCaption;
    const struct {
        PanelCaption caption;
        int width, height;
        const char* text;  // fixed symbol text; empty for captions the language switch sets
    } captions[] = {
        {MoreVolatileTitle, 153, 19, ""},
        {LessVolatileTitle, 143, 19, ""},
        {EquilibriumTitle, 151, 19, ""},
        {AlphaTitle, 156, 16, ""},
        {TableTitle, 156, 16, ""},
        {AlphaSymbol, 76, 19, ""},
        {QTitle, 97, 33, ""},
        {FeedTitle, 157, 32, ""},
        {FeedSymbol, 34, 19, "Zf ="},
        {FeedPlateTitle, 162, 35, ""},
        {FeedPlateSymbol, 52, 19, "NF ="},
        {PlateCountTitle, 160, 36, ""},
        {PlateCountSymbol, 54, 19, ""},
        {RefluxTitle, 158, 19, ""},
        {RefluxSymbol, 69, 19, "R = L/D ="},
        {DistillateTitle, 154, 28, ""},
        {DistillateSymbol, 149, 19, "Xd ="},
        {RminTitle, 164, 19, ""},
        {RminSymbol, 64, 19, "Rmin ="},
        {EfficiencyTitle, 158, 34, ""},
        {EfficiencySymbol, 61, 19, "E ="},
        {BottomsTitle, 167, 19, ""},
        {BottomsSymbol, 61, 19, "Xb ="},
    };
    // Captions whose row has an empty text stay blank here until the language switch fills them.
    for (const auto& row : captions) {
        caption(row.caption) =
            MakeCaption(this, row.width, row.height, captionFont, QString::fromUtf8(row.text));
    }
    // Shown instead of the alpha title in table mode, as wide as the caption
    // it replaces so "Vapor-liquid equilibrium" is not cut to its first word.
    caption(TableTitle)->hide();
    caption(ThermalState) = MakeCaption(this, 153, 32, ArialFont(9));

    // The stream letters use absolute positions over the column drawing, and PlaceCardContents
    // does not move them.
    caption(FeedStream) = MakeStreamLetter(this, QStringLiteral("F"), 180, 284, 34, Qt::AlignLeft);
    caption(RefluxStreams) =
        MakeStreamLetter(this, QStringLiteral("L     D"), 274, 187, 51, Qt::AlignHCenter);
    caption(BottomsStream) =
        MakeStreamLetter(this, QStringLiteral("B"), 284, 425, 23, Qt::AlignHCenter);

    // Captions of the hidden result boxes that only the reports read.
    const char* hiddenCaptions[] = {
        "Recta q", "Recta de enriquecimiento (superior)", "Recta de agotamiento(inferior)",
        "Punto de corte de la recta q y las rectas de enriquecimiento y agotamiento",
        "Punto de corte de la recta q y la curva de equilibrio"};
    // hidden[i] pairs with hiddenCaptions[i], so both arrays must keep the same length and order.
    const PanelCaption hidden[] = {QLineTitle, EnrichingLineTitle, ExhaustingLineTitle, QPointTitle,
                                   PinchTitle};
    for (std::size_t i = 0; i < std::size(hidden); ++i) {
        caption(hidden[i]) =
            MakeCaption(this, 160, 19, captionFont, QString::fromUtf8(hiddenCaptions[i]));
        caption(hidden[i])->hide();
    }

    // The tracks where the knob arithmetic expects them, the bottom line
    // closing the column strip; the rows follow the cards at load.
    for (int i = 0; i < kSliderCount; ++i) {
        // Each track takes X1, X2 and Y from kSliderTracks. Later only the sliders that
        // PlaceCardContents names get a new row, and the others keep this Y.
        const SliderTrack& track = kSliderTracks[i];
        tracks_[i] = new LineControl(this, kTrackColour);
        tracks_[i]->SetPosition(track.X1, track.X2, track.Y);
    }
    // The bottom line is created here but gets its position only in PlaceControls.
    bottomLine_ = new LineControl(this, kCardBorder);

    for (int i = 0; i < kSliderCount; ++i) {
        knobs_[i] = new QLabel(this);
        knobs_[i]->setCursor(Qt::SizeHorCursor);
        knobs_[i]->setPixmap(KnobPixmap());
        knobs_[i]->resize(kKnobWidth, kKnobHeight);
        // Each knob starts at the left end of its track, one row below it, with the same +1 as in
        // PlaceCardContents.
        knobs_[i]->move(static_cast<int>(tracks_[i]->X1()), static_cast<int>(tracks_[i]->Y1()) + 1);
    }

    // Radio buttons are exclusive within their parent, so this container keeps the two options as
    // one group.
    equilibriumOptions_ = new QWidget(this);
    equilibriumOptions_->resize(279, 21);
    volatilityOption_ = new QRadioButton(equilibriumOptions_);
    volatilityOption_->setFont(ArialFont(9));
    volatilityOption_->setGeometry(2, 4, 139, 15);
    // The volatility option starts checked, so relative volatility is the initial equilibrium
    // source.
    volatilityOption_->setChecked(true);
    tableOption_ = new QRadioButton(equilibriumOptions_);
    tableOption_->setFont(ArialFont(9));
    tableOption_->setGeometry(147, 4, 94, 15);

    // Text boxes: the seven inputs and the names in white, the results locked
    // on yellow; the line equations and the two points are hidden texts for
    // the reports.
    const struct {
        InputBox box;
        int width, height;
        double points;
        bool bold, result;
    } boxes[] = {
        {InputBox::MoreVolatileName, 93, 24, 9.75, false, false},
        {InputBox::LessVolatileName, 93, 24, 9.75, false, false},
        {InputBox::Alpha, 94, 26, 12, false, false},
        {InputBox::Q, 56, 26, 12, false, false},
        {InputBox::Feed, 112, 26, 12, false, false},
        {InputBox::Reflux, 76, 26, 12, false, false},
        {InputBox::Distillate, 112, 26, 12, false, false},
        {InputBox::Efficiency, 112, 26, 12, false, false},
        {InputBox::Bottoms, 112, 26, 12, false, false},
        {InputBox::Rmin, 87, 26, 12, false, true},
        {InputBox::PlateCount, 104, 28, 11.25, true, true},
        {InputBox::FeedPlate, 104, 28, 9.75, false, true},
    };
    for (const auto& box : boxes) {
        auto* edit = new TextBox(this);
        edit->setFont(ArialFont(box.points, box.bold));
        edit->resize(box.width, box.height);
        // Result boxes are read-only and yellow, while input boxes are white.
        if (box.result) {
            edit->setReadOnly(true);
            SetBackground(edit, kResultBoxBackground);
        } else {
            SetBackground(edit, Qt::white);
        }
        boxes_[IndexOf(box.box)] = edit;
    }
    // The five hidden boxes get no font or size because they are never shown.
    for (InputBox box : {InputBox::QLine, InputBox::EnrichingLine, InputBox::ExhaustingLine,
                         InputBox::QPoint, InputBox::Pinch}) {
        TextBox* hiddenBox = new TextBox(this);
        hiddenBox->setReadOnly(true);
        hiddenBox->hide();
        boxes_[IndexOf(box)] = hiddenBox;
    }
    // The inputs in each column from top to bottom, then the results.
    const InputBox tabOrder[] = {InputBox::MoreVolatileName,
                                 InputBox::LessVolatileName,
                                 InputBox::Alpha,
                                 InputBox::Q,
                                 InputBox::Feed,
                                 InputBox::Reflux,
                                 InputBox::Distillate,
                                 InputBox::Efficiency,
                                 InputBox::Bottoms,
                                 InputBox::Rmin,
                                 InputBox::PlateCount,
                                 InputBox::FeedPlate};
    // The loop starts at 1 so each box is linked after the one before it. The twelve entries give
    // eleven links, and the two lines below continue the chain into the option buttons.
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(Box(tabOrder[i - 1]), Box(tabOrder[i]));
    setTabOrder(Box(InputBox::FeedPlate), volatilityOption_);
    setTabOrder(volatilityOption_, tableOption_);

    editTableButton_ =
        new PictureButton(this, ButtonFacePixmap(), ArialFont(11.25), kButtonCaptionColour);
    // The edit-table button stays hidden until something makes it visible.
    editTableButton_->SetVisible(false);
}

void InputPanel::PlaceControls() {
    // This must run first, because the bottom line reads the geometry of the Names, Reflux and
    // Bottoms cards that it sets.
    PlaceCardContents();

    // The bottom line closes the strip of the column drawing.
    const ShapeControl* reflux = Card(PanelCard::Reflux);
    // The line runs from the Names card's left edge at 4 to the Reflux card's right edge at 337 +
    // 167 = 504, on the last row of the Bottoms card.
    bottomLine_->SetPosition(static_cast<float>(Card(PanelCard::Names)->x()),
                             static_cast<float>(reflux->x() + reflux->width()),
                             static_cast<float>(BottomRow(Card(PanelCard::Bottoms))));
}

// This reads the same seven boxes that InputTexts in the calculation code reads.
CalculationInputs InputPanel::CalculationTexts() const {
    CalculationInputs inputs;
    inputs.alpha = Box(InputBox::Alpha)->text().toStdString();
    inputs.q = Box(InputBox::Q)->text().toStdString();
    inputs.feed = Box(InputBox::Feed)->text().toStdString();
    inputs.distillate = Box(InputBox::Distillate)->text().toStdString();
    inputs.bottoms = Box(InputBox::Bottoms)->text().toStdString();
    inputs.reflux = Box(InputBox::Reflux)->text().toStdString();
    inputs.efficiency = Box(InputBox::Efficiency)->text().toStdString();
    return inputs;
}

// Only the three mole fractions are filled. The other fields keep their defaults.
CalculationInputs InputPanel::FractionTexts() const {
    CalculationInputs texts;
    texts.feed = Box(InputBox::Feed)->text().toStdString();
    texts.distillate = Box(InputBox::Distillate)->text().toStdString();
    texts.bottoms = Box(InputBox::Bottoms)->text().toStdString();
    return texts;
}

void InputPanel::Write(const BoxWrite& write) const {
    Box(write.box)->setText(QString::fromStdString(write.text));
}

void InputPanel::PlaceCardContents() {
    // Puts `control` at an offset from the card's top left corner.
    const auto put = [](QWidget* control, const QWidget* card, int dx, int dy) {
        control->move(card->x() + dx, card->y() + dy);
    };
    // A track at `dy` below the card's top; its knob one row below it.
    const auto track = [this](Slider slider, const QWidget* card, int dy) {
        const int row = card->y() + dy;
        LineControl* line = Track(slider);
        line->SetPosition(line->X1(), line->X2(), static_cast<float>(row));
        Knob(slider)->move(Knob(slider)->x(), row + 1);
    };
    using enum PanelCaption;
    const auto label = [this](PanelCaption caption) { return Caption(caption); };
    const auto box = [this](InputBox which) { return Box(which); };
    // A card under `above` (sharing its bottom border row), with Left and Width of `like`.
    const auto stack = [](ShapeControl* card, const QWidget* above, const QWidget* like,
                          int height) {
        card->setGeometry(like->x(), BottomRow(above), like->width(), height);
    };

    ShapeControl* names = Card(PanelCard::Names);
    // The Names card ends on row 34, so the Equilibrium card starts there and, at 34 rows tall,
    // ends on row 67.
    names->setGeometry(4, 4, 500, 31);
    put(label(MoreVolatileTitle), names, 6, 5);
    box(InputBox::MoreVolatileName)->move(159, names->y() + 3);
    label(LessVolatileTitle)->move(257, names->y() + 5);
    box(InputBox::LessVolatileName)->move(401, names->y() + 3);

    ShapeControl* equilibrium = Card(PanelCard::Equilibrium);
    stack(equilibrium, names, names, 34);
    put(label(EquilibriumTitle), equilibrium, 6, 5);
    equilibriumOptions_->move(162, equilibrium->y() + 4);

    ShapeControl* alpha = Card(PanelCard::Alpha);
    // The Alpha card is narrower (167) than the card above, so it is placed directly rather than
    // stacked. It starts at 67 and ends on row 144.
    alpha->setGeometry(equilibrium->x(), BottomRow(equilibrium), 167, 78);
    put(label(AlphaTitle), alpha, 6, 4);
    // Both titles share one spot. Construction hides the table title, so only one of them shows at
    // a time.
    put(label(TableTitle), alpha, 6, 4);
    put(label(AlphaSymbol), alpha, 6, 30);
    put(box(InputBox::Alpha), alpha, 58, 26);

    ShapeControl* q = Card(PanelCard::Q);
    // The Q card starts on row 144 and, at 93 rows tall, ends on row 236. Its track sits 74 rows
    // below its top.
    stack(q, alpha, alpha, 93);
    put(label(QTitle), q, 6, 4);
    put(label(ThermalState), q, 6, 39);
    put(box(InputBox::Q), q, 105, 8);
    track(Slider::Q, q, 74);

    ShapeControl* feed = Card(PanelCard::Feed);
    stack(feed, q, q, 90);
    put(label(FeedTitle), feed, 6, 4);
    put(label(FeedSymbol), feed, 6, 42);
    put(box(InputBox::Feed), feed, 40, 37);
    track(Slider::Feed, feed, 70);

    ShapeControl* feedPlate = Card(PanelCard::FeedPlate);
    stack(feedPlate, feed, feed, 80);
    put(label(FeedPlateTitle), feedPlate, 6, 4);
    put(label(FeedPlateSymbol), feedPlate, 6, 42);
    put(box(InputBox::FeedPlate), feedPlate, 49, 39);

    ShapeControl* plates = Card(PanelCard::PlateCount);
    stack(plates, feedPlate, feedPlate, 81);
    put(label(PlateCountTitle), plates, 6, 4);
    put(label(PlateCountSymbol), plates, 6, 42);
    put(box(InputBox::PlateCount), plates, 49, 39);

    ShapeControl* reflux = Card(PanelCard::Reflux);
    // The right column starts level with the Alpha card. Its right edge, 337 + 167 = 504, matches
    // the Names card's right edge.
    reflux->setGeometry(337, BottomRow(equilibrium), 167, 85);
    put(label(RefluxTitle), reflux, 6, 4);
    put(label(RefluxSymbol), reflux, 6, 30);
    put(box(InputBox::Reflux), reflux, 75, 24);
    track(Slider::Reflux, reflux, 56);

    ShapeControl* distillate = Card(PanelCard::Distillate);
    stack(distillate, reflux, reflux, 85);
    put(label(DistillateTitle), distillate, 6, 4);
    put(label(DistillateSymbol), distillate, 6, 30);
    put(box(InputBox::Distillate), distillate, 40, 24);

    ShapeControl* minimumReflux = Card(PanelCard::Rmin);
    stack(minimumReflux, distillate, distillate, 82);
    put(label(RminTitle), minimumReflux, 6, 4);
    put(label(RminSymbol), minimumReflux, 6, 30);
    put(box(InputBox::Rmin), minimumReflux, 65, 24);

    ShapeControl* efficiency = Card(PanelCard::Efficiency);
    stack(efficiency, minimumReflux, minimumReflux, 85);
    put(label(EfficiencyTitle), efficiency, 6, 4);
    put(label(EfficiencySymbol), efficiency, 6, 30);
    put(box(InputBox::Efficiency), efficiency, 40, 24);
    track(Slider::Efficiency, efficiency, 56);

    ShapeControl* bottoms = Card(PanelCard::Bottoms);
    stack(bottoms, efficiency, efficiency, 85);
    put(label(BottomsTitle), bottoms, 6, 4);
    put(label(BottomsSymbol), bottoms, 6, 30);
    put(box(InputBox::Bottoms), bottoms, 40, 24);
}

void InputPanel::mouseMoveEvent(QMouseEvent* event) {
    // The base handler runs first, then the signal tells listeners about a pointer move anywhere
    // on the panel.
    QWidget::mouseMoveEvent(event);
    emit MouseMoved();
}

}  // namespace zelkor
