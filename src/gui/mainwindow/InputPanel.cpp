#include "gui/mainwindow/InputPanel.h"

#include <QMouseEvent>
#include <QPalette>

#include "gui/widgets/Artwork.h"
#include "gui/widgets/DesignFonts.h"

namespace zelkor {

namespace {

const QColor kNamesCardFill(159, 203, 255);
const QColor kCardBorder(255, 255, 255);
const QColor kTrackColour(145, 162, 200);
const QColor kResultBoxBackground(255, 255, 192);
const QColor kStreamLetterColour(128, 128, 128);
const QColor kButtonCaptionColour(64, 64, 128);

// Last row of a card: the card below starts on it.
int BottomRow(const QWidget* card) { return card->y() + card->height() - 1; }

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

InputPanel::InputPanel(QWidget* parent) : QWidget(parent) {
    SetBackground(this, kBackground);
    resize(kWidth, kHeight);
    setMouseTracking(true);
    CreateControls();
}

void InputPanel::CreateControls() {
    // Cards first, so that everything else stacks above their borders.
    for (int k : {7, 0, 8, 2, 1, 12, 11, 4, 3, 9, 6, 5}) {
        const std::optional<QColor> fill =
            k == 7 ? std::optional<QColor>(kNamesCardFill) : std::nullopt;
        shape1_[k] = new ShapeControl(this, kCardBorder, 1, fill);
    }

    imageT_ = new QLabel(this);
    imageT_->setPixmap(ColumnDrawingPixmap());
    imageT_->setGeometry(175, 94, kColumnDrawingWidth, kColumnDrawingHeight);

    const QFont captionFont = ArialFont(9.75);
    const struct {
        int index, width, height;
        const char* text;  // fixed symbol text; empty for captions the language switch sets
    } captions[] = {
        {27, 153, 19, ""},     {28, 143, 19, ""}, {29, 151, 19, ""},         {0, 156, 16, ""},
        {30, 156, 16, ""},     {12, 76, 19, ""},  {1, 97, 33, ""},           {2, 157, 32, ""},
        {16, 34, 19, "Zf ="},  {17, 162, 35, ""}, {25, 52, 19, "NF ="},      {13, 160, 36, ""},
        {24, 54, 19, ""},      {5, 158, 19, ""},  {22, 69, 19, "R = L/D ="}, {3, 154, 28, ""},
        {18, 149, 19, "Xd ="}, {19, 164, 19, ""}, {23, 64, 19, "Rmin ="},    {14, 158, 34, ""},
        {31, 61, 19, "E ="},   {4, 167, 19, ""},  {26, 61, 19, "Xb ="},
    };
    for (const auto& caption : captions) {
        label1_[caption.index] = MakeCaption(this, caption.width, caption.height, captionFont,
                                             QString::fromUtf8(caption.text));
    }
    // Shown instead of Label1(0) in table mode, as wide as the caption it
    // replaces so "Vapor-liquid equilibrium" is not cut to its first word.
    label1_[30]->hide();
    label1_[15] = MakeCaption(this, 153, 32, ArialFont(9));  // the feed's thermal state

    label1_[20] = MakeStreamLetter(this, QStringLiteral("F"), 180, 284, 34, Qt::AlignLeft);
    label1_[6] = MakeStreamLetter(this, QStringLiteral("L     D"), 274, 187, 51, Qt::AlignHCenter);
    label1_[21] = MakeStreamLetter(this, QStringLiteral("B"), 284, 425, 23, Qt::AlignHCenter);

    // Captions of the hidden result boxes that only the reports read.
    const char* hiddenCaptions[] = {
        "Recta q", "Recta de enriquecimiento (superior)", "Recta de agotamiento(inferior)",
        "Punto de corte de la recta q y las rectas de enriquecimiento y agotamiento",
        "Punto de corte de la recta q y la curva de equilibrio"};
    for (int i = 7; i <= 11; ++i) {
        label1_[i] =
            MakeCaption(this, 160, 19, captionFont, QString::fromUtf8(hiddenCaptions[i - 7]));
        label1_[i]->hide();
    }

    for (int i = 0; i <= 7; ++i)
        line1_[i] = new LineControl(this, i == 7 ? kCardBorder : kTrackColour);
    // Design positions of the tracks that keep them; the others follow at load.
    line1_[0]->SetPosition(15, 155, 125);
    line1_[1]->SetPosition(15, 155, 218);
    line1_[2]->SetPosition(15, 155, 306);
    line1_[3]->SetPosition(348, 488, 206);
    line1_[4]->SetPosition(348, 488, 123);
    line1_[5]->SetPosition(348, 488, 372);
    line1_[6]->SetPosition(348, 488, 456);

    for (int i = 0; i <= 6; ++i) {
        image2_[i] = new QLabel(this);
        image2_[i]->setCursor(Qt::SizeHorCursor);
        image2_[i]->move(static_cast<int>(line1_[i]->X1()), static_cast<int>(line1_[i]->Y1()) + 1);
    }
    image2_[0]->setPixmap(KnobPixmap());
    image2_[0]->resize(kKnobWidth, kKnobHeight);

    picture3_ = new QWidget(this);
    picture3_->resize(279, 21);
    optVOL_ = new QRadioButton(picture3_);
    optVOL_->setFont(ArialFont(9));
    optVOL_->setGeometry(2, 4, 139, 15);
    optVOL_->setChecked(true);
    optTAB_ = new QRadioButton(picture3_);
    optTAB_->setFont(ArialFont(9));
    optTAB_->setGeometry(147, 4, 94, 15);

    // Text boxes: the seven inputs and the names in white, the results locked
    // on yellow; Text8 to Text12 are hidden texts for the reports.
    const struct {
        int number, width, height;
        double points;
        bool bold, result;
    } boxes[] = {
        {16, 93, 24, 9.75, false, false}, {17, 93, 24, 9.75, false, false},
        {1, 94, 26, 12, false, false},    {2, 56, 26, 12, false, false},
        {3, 112, 26, 12, false, false},   {6, 76, 26, 12, false, false},
        {4, 112, 26, 12, false, false},   {15, 112, 26, 12, false, false},
        {5, 112, 26, 12, false, false},   {7, 87, 26, 12, false, true},
        {14, 104, 28, 11.25, true, true}, {13, 104, 28, 9.75, false, true},
    };
    for (const auto& box : boxes) {
        auto* edit = new TextBox(this);
        edit->setFont(ArialFont(box.points, box.bold));
        edit->resize(box.width, box.height);
        if (box.result) {
            edit->setReadOnly(true);
            SetBackground(edit, kResultBoxBackground);
        } else {
            SetBackground(edit, Qt::white);
        }
        text_[box.number] = edit;
    }
    for (int number = 8; number <= 12; ++number) {
        text_[number] = new TextBox(this);
        text_[number]->setReadOnly(true);
        text_[number]->hide();
    }
    // The inputs in each column from top to bottom, then the results.
    const int tabOrder[] = {16, 17, 1, 2, 3, 6, 4, 15, 5, 7, 14, 13};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(text_[tabOrder[i - 1]], text_[tabOrder[i]]);
    setTabOrder(text_[13], optVOL_);
    setTabOrder(optVOL_, optTAB_);

    editTableButton_ =
        new PictureButton(this, ButtonFacePixmap(), ArialFont(11.25), kButtonCaptionColour);
    editTableButton_->SetVisible(false);
}

void InputPanel::ColocarControles() {
    // The left tracks run like the alpha track, the right ones like the xD track.
    for (int i : {1, 2}) line1_[i]->SetPosition(line1_[0]->X1(), line1_[0]->X2(), line1_[i]->Y1());
    for (int i : {4, 5, 6})
        line1_[i]->SetPosition(line1_[3]->X1(), line1_[3]->X2(), line1_[i]->Y1());

    // Every knob shows the one knob picture, one row below its track.
    for (int i = 0; i <= 6; ++i) {
        image2_[i]->setPixmap(image2_[0]->pixmap());
        image2_[i]->resize(image2_[0]->size());
        image2_[i]->move(image2_[i]->x(), static_cast<int>(line1_[i]->Y1()) + 1);
    }

    PlaceCardContents();

    // The bottom line closes the strip of the column drawing.
    line1_[7]->SetPosition(static_cast<float>(shape1_[7]->x()),
                           static_cast<float>(shape1_[4]->x() + shape1_[4]->width()),
                           static_cast<float>(BottomRow(shape1_[5])));
}

void InputPanel::PlaceCardContents() {
    // Puts `control` at an offset from the card's top left corner.
    const auto put = [](QWidget* control, const QWidget* card, int dx, int dy) {
        control->move(card->x() + dx, card->y() + dy);
    };
    // A track at `dy` below the card's top; its knob one row below it.
    const auto track = [this](int i, const QWidget* card, int dy) {
        const int row = card->y() + dy;
        line1_[i]->SetPosition(line1_[i]->X1(), line1_[i]->X2(), static_cast<float>(row));
        image2_[i]->move(image2_[i]->x(), row + 1);
    };
    // A card under `above` (sharing its bottom border row), with Left and Width of `like`.
    const auto stack = [](ShapeControl* card, const QWidget* above, const QWidget* like,
                          int height) {
        card->setGeometry(like->x(), BottomRow(above), like->width(), height);
    };

    ShapeControl* names = shape1_[7];
    names->setGeometry(4, 4, 500, 31);
    put(label1_[27], names, 6, 5);
    text_[16]->move(159, names->y() + 3);
    label1_[28]->move(257, names->y() + 5);
    text_[17]->move(401, names->y() + 3);

    ShapeControl* equilibrium = shape1_[0];
    stack(equilibrium, names, names, 34);
    put(label1_[29], equilibrium, 6, 5);
    picture3_->move(162, equilibrium->y() + 4);

    ShapeControl* alpha = shape1_[8];
    alpha->setGeometry(equilibrium->x(), BottomRow(equilibrium), 167, 78);
    put(label1_[0], alpha, 6, 4);
    put(label1_[30], alpha, 6, 4);
    put(label1_[12], alpha, 6, 30);
    put(text_[1], alpha, 58, 26);

    ShapeControl* q = shape1_[2];
    stack(q, alpha, alpha, 93);
    put(label1_[1], q, 6, 4);
    put(label1_[15], q, 6, 39);
    put(text_[2], q, 105, 8);
    track(1, q, 74);

    ShapeControl* feed = shape1_[1];
    stack(feed, q, q, 90);
    put(label1_[2], feed, 6, 4);
    put(label1_[16], feed, 6, 42);
    put(text_[3], feed, 40, 37);
    track(2, feed, 70);

    ShapeControl* feedPlate = shape1_[12];
    stack(feedPlate, feed, feed, 80);
    put(label1_[17], feedPlate, 6, 4);
    put(label1_[25], feedPlate, 6, 42);
    put(text_[13], feedPlate, 49, 39);

    ShapeControl* plates = shape1_[11];
    stack(plates, feedPlate, feedPlate, 81);
    put(label1_[13], plates, 6, 4);
    put(label1_[24], plates, 6, 42);
    put(text_[14], plates, 49, 39);

    ShapeControl* reflux = shape1_[4];
    reflux->setGeometry(337, BottomRow(equilibrium), 167, 85);
    put(label1_[5], reflux, 6, 4);
    put(label1_[22], reflux, 6, 30);
    put(text_[6], reflux, 75, 24);
    track(4, reflux, 56);

    ShapeControl* distillate = shape1_[3];
    stack(distillate, reflux, reflux, 85);
    put(label1_[3], distillate, 6, 4);
    put(label1_[18], distillate, 6, 30);
    put(text_[4], distillate, 40, 24);

    ShapeControl* minimumReflux = shape1_[9];
    stack(minimumReflux, distillate, distillate, 82);
    put(label1_[19], minimumReflux, 6, 4);
    put(label1_[23], minimumReflux, 6, 30);
    put(text_[7], minimumReflux, 65, 24);

    ShapeControl* efficiency = shape1_[6];
    stack(efficiency, minimumReflux, minimumReflux, 85);
    put(label1_[14], efficiency, 6, 4);
    put(label1_[31], efficiency, 6, 30);
    put(text_[15], efficiency, 40, 24);
    track(5, efficiency, 56);

    ShapeControl* bottoms = shape1_[5];
    stack(bottoms, efficiency, efficiency, 85);
    put(label1_[4], bottoms, 6, 4);
    put(label1_[26], bottoms, 6, 30);
    put(text_[5], bottoms, 40, 24);
}

void InputPanel::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    emit MouseMoved();
}

}  // namespace zelkor
