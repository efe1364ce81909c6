// Tests of the report viewer's window: the laid-out text of sample reports,
// picture refusal, the refused files, zoom, navigation, copying, printing
// and export to PDF.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextObjectInterface>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <vector>

#include "HandMadeJpeg.h"
#include "core/Calculation.h"
#include "core/VleModel.h"
#include "core/WorkedSolutionReport.h"
#include "support/FakeViewerDialogs.h"
#include "support/FullDisk.h"
#include "support/PdfPages.h"
#include "viewer/FormulaObject.h"
#include "viewer/PictureFolder.h"
#include "viewer/ReportFileReader.h"
#include "viewer/ReportLayout.h"
#include "viewer/ReportWindow.h"
#include "viewer/ViewerTexts.h"

namespace zelkor {
namespace {

const QString kDataDir = QStringLiteral(ZELKOR_TEST_DATA_DIR);
const QString kEnglishReport = kDataDir + QStringLiteral("/report_english.lmq");
const QString kTokenReport = kDataDir + QStringLiteral("/report_tokens.lmq");
const QString kPicture = kDataDir + QStringLiteral("/mcth_temp100000.jpg");
// 130 mm in the document's pixels of 1/96 inch.
constexpr double kPictureWidthPixels = 130 / 25.4 * 96;

// The window speaks English, the interface language it is given unless a
// test gives it another; the locale is pinned.
class ViewerTest : public ::testing::Test {
  protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    testing::FakeViewerDialogs dialogs_;
};

// The first line of `expected` missing from `text`'s lines, in order; empty
// when all are there.
QString FirstMissingLine(const QString& text, const QStringList& expected) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    qsizetype at = 0;
    for (const QString& line : expected) {
        at = lines.indexOf(line, at);
        if (at < 0) return line;
        ++at;
    }
    return QString();
}

// The text of the whole document as copying gives it.
QString ShownText(const QTextDocument& document) {
    QTextCursor all(const_cast<QTextDocument*>(&document));
    all.select(QTextCursor::Document);
    return ReportLayout::CopyText(all);
}

struct Fragment {
    QString text;
    QTextCharFormat format;
};

// Every fragment of the document, tables included, in document order.
std::vector<Fragment> Fragments(const QTextDocument& document) {
    std::vector<Fragment> fragments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            fragments.push_back({it.fragment().text(), it.fragment().charFormat()});
        }
    }
    return fragments;
}

std::vector<QTextImageFormat> Pictures(const QTextDocument& document) {
    std::vector<QTextImageFormat> pictures;
    for (const Fragment& fragment : Fragments(document)) {
        if (fragment.format.isImageFormat()) pictures.push_back(fragment.format.toImageFormat());
    }
    return pictures;
}

const Fragment* FindFragment(const std::vector<Fragment>& fragments, const QString& text) {
    for (const Fragment& fragment : fragments) {
        if (fragment.text == text) return &fragment;
    }
    return nullptr;
}

QTextBlock BlockStartingWith(const QTextDocument& document, const QString& start) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().startsWith(start)) return block;
    }
    return QTextBlock();
}

// The report of the start-up problem with R = 1.78821, whose plate list
// has four column pairs, written into `folder` with its picture; its path.
QString WriteFourPairReport(const QTemporaryDir& folder) {
    const CalculationInputs boxes{"2", "0.5", "0.46", "0.85", "0.17", "1.78821", "1"};
    CalculationSettings settings;
    CalculationOutcome outcome;
    Calculate(boxes, settings, outcome);
    const std::optional<std::string> document = BuildReportDocument(
        ReportInputsFromCalculation(outcome, boxes, settings, "", "", -1, "mcth_temp100000.jpg"));
    if (!document || !QFile::copy(kPicture, folder.filePath("mcth_temp100000.jpg"))) return {};
    const QString path = folder.filePath(QStringLiteral("report.lmq"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(document->data(), qint64(document->size())) != qint64(document->size())) {
        return {};
    }
    return path;
}

QAction* ActionNamed(const ReportWindow& window, const QString& text) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == text) return action;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Laid-out text

TEST_F(ViewerTest, LaysOutTheEnglishReport) {
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(kEnglishReport));
    const QTextDocument& document = *window.LaidOutDocument();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zelkor - report"));
    ASSERT_EQ(window.SectionList()->count(), 4);
    EXPECT_EQ(window.SectionList()->item(3)->text(), QStringLiteral("Detailed solution"));

    // Fractions and the system copy as text on their line.
    EXPECT_EQ(FirstMissingLine(
                  ShownText(document),
                  {
                      "Statement",
                      "Number of Theoretical Plates by McCabe-Thiele method.",
                      "    Feed:      \tzF = 0.46",
                      "Calculate:\ta) Minimum reflux ratio.",
                      " \tb) Number of the feed plate.",
                      "Relative volatility:  α = 2",
                      "Where:  y = (α x)/(1 + (α - 1) x);    x = (y)/(α - (α - 1) y)",
                      "Answers",
                      "    Rmin = 1.7882",
                      "Short solution",
                      "\tx\ty",
                      "\t0.8500\t0.8500",
                      "Detailed solution",
                      "{y = -x + 0.92; y = 0.75x + 0.2125}    and its solution is q(xq, yq):",
                      "For these points the slope of enriching operating line is "
                      "(Rmin)/(Rmin + 1) = 0.64137",
                      "So that:    Rmin = 1.7882",
                      "    NPT = 10.8 (with reboiler)",
                  }),
              QString());

    const std::vector<Fragment> fragments = Fragments(document);
    const Fragment* title =
        FindFragment(fragments, "Number of Theoretical Plates by McCabe-Thiele method.");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->format.fontWeight(), QFont::Bold);
    const Fragment* subscript = FindFragment(fragments, "min");
    ASSERT_NE(subscript, nullptr);
    EXPECT_EQ(subscript->format.verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_FALSE(subscript->format.fontItalic());
    const Fragment* slope = FindFragment(fragments, " = 0.64137");
    ASSERT_NE(slope, nullptr);
    EXPECT_FALSE(slope->format.fontItalic());

    // Column stops are tab stops counted in one column width.
    const QList<QTextOption::Tab> feedTabs =
        BlockStartingWith(document, "    Feed:").blockFormat().tabPositions();
    const QList<QTextOption::Tab> questionTabs =
        BlockStartingWith(document, "Calculate:").blockFormat().tabPositions();
    ASSERT_EQ(feedTabs.size(), 1);
    ASSERT_EQ(questionTabs.size(), 1);
    EXPECT_GT(questionTabs[0].position, 0);
    EXPECT_DOUBLE_EQ(feedTabs[0].position / 18, questionTabs[0].position / 12);

    // The picture next to the document, at 130 mm; each solution shows it.
    const std::vector<QTextImageFormat> pictures = Pictures(document);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_NEAR(pictures[0].width(), kPictureWidthPixels, 1e-9);
    EXPECT_NEAR(pictures[0].height(), kPictureWidthPixels, 1e-9);
    const QVariant image =
        document.resource(QTextDocument::ImageResource, QUrl(pictures[0].name()));
    EXPECT_FALSE(image.value<QImage>().isNull());
}

// The token sample is Spanish, with the comma as its separator; its detailed
// solution names "../x.jpg" and "sub\x.jpg", which exist but lie outside
// the document's folder.
TEST_F(ViewerTest, ShowsTheDeclaredSeparatorAndRefusesPicturePaths) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("report/sub"));
    const QString folder = root.filePath("report");
    ASSERT_TRUE(QFile::copy(kTokenReport, folder + "/report.lmq"));
    ASSERT_TRUE(QFile::copy(kPicture, folder + "/mcth_temp100000.jpg"));
    ASSERT_TRUE(QFile::copy(kPicture, root.filePath("x.jpg")));
    ASSERT_TRUE(QFile::copy(kPicture, folder + "/sub/x.jpg"));
    ASSERT_TRUE(QFile::copy(kPicture, folder + "/sub\\x.jpg"));

    ReportWindow window(dialogs_, Language::Spanish);
    ASSERT_TRUE(window.OpenDocument(folder + "/report.lmq"));
    const QTextDocument& document = *window.LaidOutDocument();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zelkor - informe"));
    EXPECT_EQ(window.SectionList()->item(0)->text(), QStringLiteral("Enunciado"));
    EXPECT_EQ(FirstMissingLine(ShownText(document),
                               {
                                   "Enunciado",
                                   "Número de platos teóricos por el método de McCabe-Thiele.",
                                   "    Alimentación: \tzF = 0,46",
                                   "Respuestas",
                                   "c) Pendiente = 1,2346×10-3",
                                   "NPT = 10,00×105",
                                   "Resolución breve",
                                   "{y = 0,75x + 0,25; y = -x + 0,92}  cuya solución es el punto "
                                   "q(xq, yq):",
                                   "Resolución detallada",
                                   "[Imagen no disponible: ../x.jpg]",
                                   "[Imagen no disponible: sub\\x.jpg]",
                                   "Desconocido: &Z #ABC( #COC(sin cerrar",
                               }),
              QString());

    const std::vector<Fragment> fragments = Fragments(document);
    const Fragment* exponent = FindFragment(fragments, "-3");
    ASSERT_NE(exponent, nullptr);
    EXPECT_EQ(exponent->format.verticalAlignment(), QTextCharFormat::AlignSuperScript);
    const Fragment* plusExponent = FindFragment(fragments, "5");
    ASSERT_NE(plusExponent, nullptr);
    EXPECT_EQ(plusExponent->format.verticalAlignment(), QTextCharFormat::AlignSuperScript);

    // Only the bare name next to the document is shown.
    EXPECT_EQ(Pictures(document).size(), 1u);
}

// The budget counts a picture as its name and kPictureNoteCharacters more,
// and takes the name for the start of a word: the note shown in place of a
// picture fits in them, with a blank before the name.
TEST_F(ViewerTest, TheMissingPictureNoteFitsWhatTheBudgetCounts) {
    for (const Language language : {Language::English, Language::Spanish}) {
        const QString note = ViewerTexts::For(language).missingPicture;
        EXPECT_LE(QStringLiteral("[%1: ").arg(note).size(), kPictureNoteCharacters);
        EXPECT_TRUE(note.contains(u' ')) << note.toStdString();
    }
}

TEST_F(ViewerTest, MalformedDocumentsOpenAsText) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto document = [](const QByteArray& statement) {
        return "#DEC(.#DEC)\r\n\r\n#ENU(" + statement +
               "#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n#RS1(#RS1)\r\n\r\n#RS2(#RS2)";
    };
    const std::vector<std::pair<QByteArray, QString>> cases = {
        {"&SP=99999999999999999999999:wide", "\twide"},
        {"#COC(a#N)(b", "#COC(a#N)(b"},
        {"#NES(X}#RWS(R#RW1(a#RW1)#RW2(b", "#NES(X}#RWS(R#RW1(a#RW1)#RW2(b"},
        {"#IMG('x.jpg'DXmm=99999999:DYmm=1:#IMG)", "[Picture not available: x.jpg]"},
        {"a_", "a_"},
        // A word as long as the budget allows, and words of it up to the
        // characters it allows.
        {QByteArray("a").repeated(ReportBudget().wordCharacters), "aaaa"},
        {(QByteArray("a").repeated(ReportBudget().wordCharacters) + " ")
             .repeated(ReportBudget().characters / (ReportBudget().wordCharacters + 1)),
         "aaaa aaaa"},
        // The three outermost openers pair with the first three closers.
        {QByteArray("#COC(").repeated(10) + "a" + QByteArray("#N)(b#COC)").repeated(10),
         "#COC(a)/(b))/(b))/(b)#N)(b#COC)"},
    };
    for (const auto& [statement, shown] : cases) {
        const QString path = folder.filePath("case.lmq");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(document(statement));
        file.close();
        ReportWindow window(dialogs_);
        ASSERT_TRUE(window.OpenDocument(path)) << statement.left(40).toStdString();
        EXPECT_TRUE(ShownText(*window.LaidOutDocument()).contains(shown))
            << statement.left(40).toStdString();
    }
}

// Damaged documents at the limits of the budget lay out whole: every line
// is there, one below the other.
TEST_F(ViewerTest, DamagedDocumentsAtTheBudgetLayOutWhole) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ReportBudget budget;
    // The statement's lines besides the pieces': its last line and the
    // three other texts.
    const int lines = budget.lines - 4;
    struct Row {
        const char* name;
        QByteArray piece;
        int pieces;
        int linesPerPiece;
        QString shown;  // the text at the document's end
    };
    const Row rows[] = {
        {"ColumnStops", "&SP=400:", budget.lineItems - 1, 0, "   end"},
        {"LineBreaks", "\n", lines, 1, "\n\nend"},
        {"ShortLines", "a\r\n", lines, 1, "a\na\nend"},
        {"NestedFractions", "#COC(#COC(#COC(a#N)(b#COC)#N)(c#COC)#N)(d#COC)&LF",
         budget.formulas / 3, 1, "(((a)/(b))/(c))/(d)\nend"},
    };
    for (const Row& row : rows) {
        QFile file(folder.filePath("large.lmq"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#DEC(.#DEC)\r\n\r\n#ENU(" + row.piece.repeated(row.pieces) +
                   "end#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n#RS1(#RS1)\r\n\r\n#RS2(#RS2)");
        file.close();
        ReportWindow window(dialogs_);
        ASSERT_TRUE(window.OpenDocument(file.fileName())) << row.name;
        const QTextDocument& document = *window.LaidOutDocument();
        const QString text = ShownText(document);
        EXPECT_TRUE(text.endsWith(row.shown + "\nAnswers\n\nShort solution\n\nDetailed solution\n"))
            << row.name << ": " << text.right(80).toStdString();
        const double lineHeight = QFontMetricsF(document.defaultFont()).lineSpacing();
        EXPECT_GE(document.documentLayout()->documentSize().height(),
                  0.99 * row.pieces * row.linesPerPiece * lineHeight)
            << row.name;
    }
}

// ---------------------------------------------------------------------------
// Files the viewer refuses

struct RefusalRow {
    const char* name;
    // Makes the path to open inside `folder`.
    std::function<QString(const QString& folder)> makePath;
    QString ViewerTexts::*message;
};

const RefusalRow kRefusalRows[] = {
    {"Missing", [](const QString& folder) { return folder + "/none.lmq"; },
     &ViewerTexts::fileMissing},
    {"Folder", [](const QString& folder) { return folder; }, &ViewerTexts::notRegularFile},
    {"Pipe",
     [](const QString& folder) {
         const QString path = folder + "/pipe.lmq";
         ::mkfifo(QFile::encodeName(path).constData(), 0600);
         return path;
     },
     &ViewerTexts::notRegularFile},
    {"TooLarge",
     [](const QString& folder) {
         QFile file(folder + "/large.lmq");
         if (file.open(QIODevice::WriteOnly)) file.resize(ReportFileReader::kMaxBytes + 1);
         return file.fileName();
     },
     &ViewerTexts::fileTooLarge},
    {"NotADocument",
     [](const QString& folder) {
         QFile file(folder + "/plain.lmq");
         if (file.open(QIODevice::WriteOnly)) file.write("Number of Theoretical Plates&LF");
         return file.fileName();
     },
     &ViewerTexts::notADocument},
};

void PrintTo(const RefusalRow& row, std::ostream* out) { *out << row.name; }

class RefusedFiles : public ViewerTest, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(RefusedFiles, ShowOneMessageAndNoDocument) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = GetParam().makePath(folder.path());
    dialogs_.errorsExpected = true;
    ReportWindow window(dialogs_);
    EXPECT_FALSE(window.OpenDocument(path));
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    const ViewerTexts english = ViewerTexts::For(Language::English);
    EXPECT_EQ(dialogs_.errors[0].title, QStringLiteral("Zelkor - report"));
    EXPECT_EQ(dialogs_.errors[0].text, (english.*GetParam().message).arg(path));
    EXPECT_EQ(window.LaidOutDocument(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ReportWindow, RefusedFiles, ::testing::ValuesIn(kRefusalRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Documents past the budget, each refused with the limit it passes, in the
// desktop's language, before anything is laid out.
struct BudgetRefusalRow {
    const char* name;
    QByteArray statement;
    // The limit passed, as `texts` say it.
    std::function<QString(const ViewerTexts& texts)> limit;
};

QByteArray Picture(const QByteArray& name, int millimetres) {
    return "#IMG('" + name + "'DXmm=" + QByteArray::number(millimetres) +
           ":DYmm=" + QByteArray::number(millimetres) + ":#IMG)";
}

const ReportBudget kBudget;

const BudgetRefusalRow kBudgetRefusalRows[] = {
    {"Lines", QByteArray("\n").repeated(kBudget.lines),
     [](const ViewerTexts& texts) { return texts.moreLines.arg(kBudget.lines); }},
    {"ItemsOnALine", QByteArray("&SP=400:").repeated(kBudget.lineItems + 1),
     [](const ViewerTexts& texts) { return texts.lineOfMoreItems.arg(kBudget.lineItems); }},
    {"SubscriptsOnALine", QByteArray("x_y").repeated(30000),
     [](const ViewerTexts& texts) { return texts.lineOfMoreItems.arg(kBudget.lineItems); }},
    {"Items", (QByteArray("&+Ba&-B").repeated(40) + "&LF").repeated(170),
     [](const ViewerTexts& texts) { return texts.moreItems.arg(kBudget.items); }},
    {"Characters", QByteArray("a").repeated(kBudget.characters + 1),
     [](const ViewerTexts& texts) { return texts.moreCharacters.arg(kBudget.characters); }},
    // An exponent is shown as "×10" and its digits, an opener without its
    // partners as the text it is: far more characters than tokens.
    {"CharactersOfExponents",
     (QByteArray("&E-999999999999999 ").repeated(100) + "&LF").repeated(60),
     [](const ViewerTexts& texts) { return texts.moreCharacters.arg(kBudget.characters); }},
    {"CharactersOfUnpairedOpeners",
     (QByteArray("#NES(X}#RWS(R#RW1( ").repeated(100) + "&LF").repeated(60),
     [](const ViewerTexts& texts) { return texts.moreCharacters.arg(kBudget.characters); }},
    // Words no line can break: letters joined by no-break spaces, and
    // exponents one after the other.
    {"WordOfNoBreakSpaces", QByteArray("x\xA0").repeated(49500),
     [](const ViewerTexts& texts) { return texts.longerWord.arg(kBudget.wordCharacters); }},
    {"WordOfExponents", (QByteArray("&E-999999999999999").repeated(199) + "&LF").repeated(99),
     [](const ViewerTexts& texts) { return texts.longerWord.arg(kBudget.wordCharacters); }},
    {"FormulasOfExponents",
     ("#COC(" + QByteArray("&E-999999999999999").repeated(110) + "#N)(x#COC)&LF").repeated(170),
     [](const ViewerTexts& texts) { return texts.formulaOfMoreItems.arg(kBudget.formulaItems); }},
    {"Formulas", QByteArray("#COC(a#N)(b#COC)&LF").repeated(kBudget.formulas + 1),
     [](const ViewerTexts& texts) { return texts.moreFormulas.arg(kBudget.formulas); }},
    {"FormulaWithoutText",
     "#COC(" + QByteArray("&SP=1:").repeated(kBudget.formulaItems) + "#N)(x#COC)",
     [](const ViewerTexts& texts) { return texts.formulaOfMoreItems.arg(kBudget.formulaItems); }},
    {"DeepNesting",
     QByteArray("#COC(").repeated(3000) + "a" + QByteArray("#N)(b#COC)").repeated(3000),
     [](const ViewerTexts& texts) { return texts.formulaOfMoreItems.arg(kBudget.formulaItems); }},
    {"LongExponent", "1&E" + QByteArray("7").repeated(kBudget.runCharacters + 1),
     [](const ViewerTexts& texts) { return texts.longerRun.arg(kBudget.runCharacters); }},
    {"LongSubscript", "x" + QByteArray("_7").repeated(kBudget.runCharacters + 1),
     [](const ViewerTexts& texts) { return texts.longerRun.arg(kBudget.runCharacters); }},
    {"PictureFiles",
     [] {
         QByteArray pictures;
         for (int i = 0; i <= kBudget.pictureFiles; ++i) {
             pictures += Picture("p" + QByteArray::number(i) + ".jpg", 100) + "&LF";
         }
         return pictures;
     }(),
     [](const ViewerTexts& texts) { return texts.morePictureFiles.arg(kBudget.pictureFiles); }},
    {"Pictures", (Picture("pic.jpg", 100) + "&LF").repeated(kBudget.pictures + 1),
     [](const ViewerTexts& texts) { return texts.morePictures.arg(kBudget.pictures); }},
};

void PrintTo(const BudgetRefusalRow& row, std::ostream* out) { *out << row.name; }

class DocumentsPastTheBudget : public ViewerTest,
                               public ::testing::WithParamInterface<BudgetRefusalRow> {};

TEST_P(DocumentsPastTheBudget, AreRefusedWithTheLimitTheyPass) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("damaged.lmq");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#DEC(.#DEC)\r\n\r\n#ENU(" + GetParam().statement +
               "#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n#RS1(#RS1)\r\n\r\n#RS2(#RS2)");
    file.close();
    dialogs_.errorsExpected = true;
    for (const Language language : {Language::English, Language::Spanish}) {
        dialogs_.errors.clear();
        ReportWindow window(dialogs_, language);
        EXPECT_FALSE(window.OpenDocument(path));
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        const ViewerTexts texts = ViewerTexts::For(language);
        EXPECT_EQ(dialogs_.errors[0].title, texts.errorTitle);
        EXPECT_EQ(dialogs_.errors[0].text, texts.tooComplex.arg(path, GetParam().limit(texts)));
        EXPECT_EQ(window.LaidOutDocument(), nullptr);
        EXPECT_EQ(window.SectionList()->count(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ReportWindow, DocumentsPastTheBudget,
                         ::testing::ValuesIn(kBudgetRefusalRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The largest report the program writes: a staircase long enough for four
// column pairs (R just above Rmin), table mode, the Spanish texts and the
// plate count at efficiency one in both solutions.
std::string LargestReport() {
    VleTable table = VleTable::StartupTable();
    table.lastRow = 20;
    LookupTables lookup;
    EXPECT_FALSE(BuildLookupTables(table, lookup).faulted);
    CalculationSettings settings;
    settings.language = Language::Spanish;
    settings.decimalSymbol = ",";
    settings.tableMode = true;
    settings.lookup = &lookup;
    const CalculationInputs boxes{"2", "0,5", "0,46", "0,98", "0,02", "2,56", "0,5"};
    CalculationOutcome outcome;
    Calculate(boxes, settings, outcome);
    EXPECT_EQ(outcome.progress, CalculationProgress::Completed) << outcome.message;
    EXPECT_GT(outcome.lastPointIndex, 60);  // a fourth column pair
    const std::optional<std::string> document = BuildReportDocument(ReportInputsFromCalculation(
        outcome, boxes, settings, "benceno", "tolueno", table.lastRow, "mcth_temp100000.jpg"));
    EXPECT_TRUE(document.has_value());
    return document.value_or(std::string());
}

// It opens as it did before the budget: the fixture is its text as the
// viewer showed it then.
TEST_F(ViewerTest, TheLargestReportOpensAsBefore) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::copy(kPicture, folder.filePath("mcth_temp100000.jpg")));
    const std::string bytes = LargestReport();
    QFile file(folder.filePath("restemp123456.lmq"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
    file.close();

    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(file.fileName()));
    QFile shown(kDataDir + QStringLiteral("/report_largest_spanish.txt"));
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    EXPECT_EQ(ShownText(*window.LaidOutDocument()), QString::fromUtf8(shown.readAll()));
    EXPECT_EQ(Pictures(*window.LaidOutDocument()).size(), 2u);
}

// A picture named again and again is decoded once, at the largest size the
// report shows it at (20 mm at the largest zoom), not at its own 800 x 600.
TEST_F(ViewerTest, APictureNamedOftenIsDecodedOnceAtItsShownSize) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(folder.filePath("pic.jpg")));
    QFile file(folder.filePath("pictures.lmq"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#DEC(.#DEC)\r\n\r\n#ENU(" + Picture("pic.jpg", 10).repeated(30) + "&LF" +
               Picture("pic.jpg", 20).repeated(2) +
               "#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n#RS1(#RS1)\r\n\r\n#RS2(#RS2)");
    file.close();

    ReportFile read = ReportFileReader::Read(file.fileName());
    ASSERT_EQ(read.status, ReportFileStatus::Opened);
    const ReportLayout layout(std::move(read.document), read.pictures,
                              ViewerTexts::For(Language::English));
    const std::unique_ptr<QTextDocument> printed = layout.Build(1.0, ReportLayout::Target::Printer);
    // Pictures of one format in a row are one fragment.
    qsizetype shown = 0;
    QString resource;
    for (const Fragment& fragment : Fragments(*printed)) {
        if (!fragment.format.isImageFormat()) continue;
        shown += fragment.text.size();
        if (resource.isEmpty()) resource = fragment.format.toImageFormat().name();
        EXPECT_EQ(fragment.format.toImageFormat().name(), resource);
    }
    EXPECT_EQ(shown, 32);
    const QImage decoded =
        printed->resource(QTextDocument::ImageResource, QUrl(resource)).value<QImage>();
    const int side = int(std::ceil(20 * ReportWindow::kMaximumZoom * 96 / 25.4));
    EXPECT_EQ(decoded.size(), QSize(side, side));
}

// A picture file the viewer does not decode, or may not open, shows the
// note of a missing picture in its place, and the viewer never waits on it.
TEST_F(ViewerTest, APictureNotDecodedShowsTheNoteOfAMissingPicture) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::copy(kPicture, folder.filePath("good.jpg")));
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QFile picture(kPicture);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    ASSERT_TRUE(write("truncated.jpg", picture.readAll().left(5000)));
    ASSERT_TRUE(
        write("scans.jpg", testing::ProgressiveJpeg(1024, 1024, PictureFolder::kMaxScans + 1)));
    ASSERT_TRUE(write("huge.jpg", testing::BaselineJpeg(8192, 8192)));
    ASSERT_TRUE(write("large-file.jpg", QByteArray(PictureFolder::kMaxBytes + 1, '\xFF')));
    ASSERT_TRUE(QImage(64, 64, QImage::Format_RGB32).save(folder.filePath("png.jpg"), "PNG"));
    ASSERT_TRUE(QFile::link(folder.filePath("good.jpg"), folder.filePath("link.jpg")));
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("fifo.jpg")).constData(), 0600), 0);
    // With good.jpg, as many files as a document may name.
    const char* const notShown[] = {"truncated.jpg", "scans.jpg", "huge.jpg", "large-file.jpg",
                                    "png.jpg",       "link.jpg",  "fifo.jpg"};
    QByteArray statement = Picture("good.jpg", 130) + "&LF";
    for (const char* name : notShown) statement += Picture(name, 130) + "&LF";
    ASSERT_TRUE(
        write("pictures.lmq", "#DEC(.#DEC)\r\n\r\n#ENU(" + statement +
                                  "#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n#RS1(#RS1)\r\n\r\n#RS2(#RS2)"));

    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(folder.filePath("pictures.lmq")));
    QStringList notes;
    for (const char* name : notShown)
        notes += QStringLiteral("[Picture not available: %1]").arg(name);
    EXPECT_EQ(FirstMissingLine(ShownText(*window.LaidOutDocument()), notes), QString());
    EXPECT_EQ(Pictures(*window.LaidOutDocument()).size(), 1u);
}

// ---------------------------------------------------------------------------
// Zoom, navigation and copying

TEST_F(ViewerTest, ZoomScalesTextAndPictures) {
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(kEnglishReport));
    const ViewerTexts& texts = window.Texts();
    QAction* zoomIn = ActionNamed(window, texts.zoomIn);
    QAction* zoomOut = ActionNamed(window, texts.zoomOut);
    ASSERT_NE(zoomIn, nullptr);
    ASSERT_NE(zoomOut, nullptr);
    EXPECT_TRUE(zoomIn->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl++"))));
    EXPECT_TRUE(zoomOut->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+-"))));

    const auto textSize = [&] {
        return FindFragment(Fragments(*window.LaidOutDocument()), "Mole fractions:")
            ->format.fontPointSize();
    };
    const double normalSize = textSize();
    zoomIn->trigger();
    EXPECT_DOUBLE_EQ(window.Zoom(), ReportWindow::kZoomStep);
    EXPECT_DOUBLE_EQ(textSize(), normalSize * ReportWindow::kZoomStep);
    EXPECT_NEAR(Pictures(*window.LaidOutDocument())[0].width(),
                kPictureWidthPixels * ReportWindow::kZoomStep, 1e-9);
    zoomOut->trigger();
    EXPECT_DOUBLE_EQ(window.Zoom(), 1.0);
    for (int step = 0; step < 20; ++step) zoomIn->trigger();
    EXPECT_DOUBLE_EQ(window.Zoom(), ReportWindow::kMaximumZoom);
}

// Number of lines a paragraph holds: one more than its line separators.
int HeldLines(const QTextBlock& block) { return int(block.text().count(QChar::LineSeparator)) + 1; }

// In a window of 560 px, also after a zoom step in, every line of columns
// is one line of the view and stands in its columns; the view scrolls
// sideways to show them, and prose still wraps at the view's width.
TEST_F(ViewerTest, LinesOfColumnsKeepTheirColumnsInANarrowWindow) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString report = WriteFourPairReport(folder);
    ASSERT_FALSE(report.isEmpty());
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(report));
    window.resize(560, 700);
    window.show();
    QApplication::processEvents();
    for (const double zoom : {1.0, ReportWindow::kZoomStep}) {
        window.SetZoom(zoom);
        QApplication::processEvents();
        const QTextDocument& document = *window.LaidOutDocument();
        int linesOfColumns = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            document.documentLayout()->blockBoundingRect(block);  // lays it out
            if (block.blockFormat().tabPositions().isEmpty()) continue;
            linesOfColumns += HeldLines(block);
            EXPECT_EQ(block.layout()->lineCount(), HeldLines(block))
                << zoom << " " << block.text().toStdString();
        }
        EXPECT_GE(linesOfColumns, 2 * 11 + 4) << zoom;  // two plate lists and the statement

        // "c)" stands at its column stop.
        const QTextBlock lastTask = BlockStartingWith(document, QStringLiteral(" \tc)"));
        ASSERT_TRUE(lastTask.isValid());
        const QTextLine line = lastTask.layout()->lineAt(0);
        EXPECT_NEAR(line.cursorToX(int(lastTask.text().indexOf(QStringLiteral("c)")))),
                    lastTask.blockFormat().tabPositions().first().position, 1.0)
            << zoom;

        EXPECT_GT(window.View()->horizontalScrollBar()->maximum(), 0) << zoom;
        const QTextBlock prose = BlockStartingWith(document, QStringLiteral("Distillation of"));
        ASSERT_TRUE(prose.isValid());
        EXPECT_GT(prose.layout()->lineCount(), 1) << zoom;
    }
}

TEST_F(ViewerTest, SectionListFollowsTheReport) {
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(kEnglishReport));
    window.resize(900, 600);
    window.show();
    QScrollBar* scrollBar = window.View()->verticalScrollBar();
    EXPECT_EQ(window.SectionList()->currentRow(), 0);

    window.SectionList()->setCurrentRow(2);
    EXPECT_GT(scrollBar->value(), 0);
    EXPECT_EQ(window.SectionList()->currentRow(), 2);

    window.ShowSection(0);
    EXPECT_EQ(scrollBar->value(), 0);
    EXPECT_EQ(window.SectionList()->currentRow(), 0);

    scrollBar->setValue(scrollBar->maximum());
    EXPECT_EQ(window.SectionList()->currentRow(), 3);
}

TEST_F(ViewerTest, TextSelectsAndCopies) {
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(kEnglishReport));
    QTextEdit* view = window.View();
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_TRUE(view->textInteractionFlags() & Qt::TextSelectableByMouse);
    view->selectAll();
    view->copy();
    EXPECT_TRUE(
        QApplication::clipboard()->text().contains(QStringLiteral("Relative volatility:  α = 2")));
}

TEST_F(ViewerTest, CopiesFormulasOnOneLineAndNoPicture) {
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(kEnglishReport));
    window.View()->selectAll();
    window.View()->copy();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("    y = (R)/(R + 1)x + (xD)/(R + 1)\n")));
    EXPECT_TRUE(copied.contains(QStringLiteral("{y = -x + 0.92; y = 0.75x + 0.2125}")));
    EXPECT_FALSE(copied.contains(QChar::ObjectReplacementCharacter));
    EXPECT_FALSE(copied.contains(QStringLiteral("mcth_temp")));

    // Part of a line: the fraction inside it whole, the text cut where the
    // selection ends.
    QTextCursor part = window.View()->document()->find(QStringLiteral("slope of enriching"));
    ASSERT_FALSE(part.isNull());
    part.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    EXPECT_EQ(ReportLayout::CopyText(part),
              QStringLiteral("slope of enriching operating line is (Rmin)/(Rmin + 1) = 0.64137"));
}

TEST_F(ViewerTest, ShowsNoTextCursorAfterAClick) {
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(kEnglishReport));
    window.show();
    window.activateWindow();
    QTextEdit* view = window.View();
    view->setFocus();
    QApplication::processEvents();
    const QImage before = view->viewport()->grab().toImage();
    // A click on the text: the cursor moves there, a selection could start.
    const QPoint point = view->cursorRect(view->document()->find("Mole fractions:")).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, point, view->viewport()->mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    QApplication::processEvents();
    EXPECT_GT(view->textCursor().position(), 0);
    EXPECT_EQ(view->viewport()->grab().toImage(), before);
    // Selecting all and copying stay on the keyboard.
    QApplication::clipboard()->clear();
    for (const QKeySequence::StandardKey key : {QKeySequence::SelectAll, QKeySequence::Copy}) {
        const QKeyCombination combination = QKeySequence(key)[0];
        QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
        QApplication::sendEvent(view, &press);
    }
    EXPECT_TRUE(
        QApplication::clipboard()->text().contains(QStringLiteral("Relative volatility:  α = 2")));
}

// Ctrl+Home and Ctrl+End go to the report's start and end, and to the
// start of its lines.
TEST_F(ViewerTest, ControlHomeAndEndGoToTheStartAndEnd) {
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(kEnglishReport));
    window.resize(560, 600);
    window.show();
    QApplication::processEvents();
    QScrollBar* down = window.View()->verticalScrollBar();
    QScrollBar* across = window.View()->horizontalScrollBar();
    ASSERT_GT(down->maximum(), 0);
    ASSERT_GT(across->maximum(), 0);
    across->setValue(across->maximum());
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(window.View(), &event);
    };
    press(Qt::Key_End);
    EXPECT_EQ(down->value(), down->maximum());
    EXPECT_EQ(across->value(), 0);
    EXPECT_EQ(window.SectionList()->currentRow(), 3);
    across->setValue(across->maximum());
    press(Qt::Key_Home);
    EXPECT_EQ(down->value(), 0);
    EXPECT_EQ(across->value(), 0);
    EXPECT_EQ(window.SectionList()->currentRow(), 0);
}

// The first paragraph holding a fragment for which `holds` is true, with
// that fragment's position.
std::pair<QTextBlock, int> FirstHolding(const QTextDocument& document,
                                        const std::function<bool(const QTextCharFormat&)>& holds) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (holds(it.fragment().charFormat())) return {block, it.fragment().position()};
        }
    }
    return {QTextBlock(), -1};
}

// Selected, a formula is drawn in the highlighted text's colour on the
// highlight, and a picture's band ends at the picture's right edge.
TEST_F(ViewerTest, SelectedFormulasAndPicturesShowInTheSelectionsColours) {
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(kEnglishReport));
    window.resize(1000, 820);
    window.show();
    QTextEdit* view = window.View();
    QPalette palette = view->palette();
    const QColor highlight(0, 0, 160);
    const QColor highlightedText(255, 255, 0);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlightedText);
    view->setPalette(palette);
    view->selectAll();
    QApplication::processEvents();
    const QTextDocument& document = *view->document();
    QAbstractTextDocumentLayout* layout = document.documentLayout();

    // The first formula at the top of the view: pixels of the highlighted
    // text's colour itself, not washed by the highlight.
    const auto [formulaBlock, formula] = FirstHolding(document, [](const QTextCharFormat& format) {
        return format.objectType() == FormulaObject::kObjectType;
    });
    ASSERT_TRUE(formulaBlock.isValid());
    view->verticalScrollBar()->setValue(int(layout->blockBoundingRect(formulaBlock).top()) - 10);
    QImage shown = view->viewport()->grab().toImage();
    const QTextLayout* lines = formulaBlock.layout();
    const int at = formula - formulaBlock.position();
    const QTextLine line = lines->lineForTextPosition(at);
    const QPoint scrolled(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
    const QRect cell = QRectF(lines->position() + QPointF(line.cursorToX(at), line.y()),
                              QPointF(lines->position().x() + line.cursorToX(at + 1),
                                      lines->position().y() + line.y() + line.height()))
                           .toAlignedRect()
                           .translated(-scrolled);
    int inkPixels = 0;
    int textPixels = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            if (pixel == highlightedText) ++inkPixels;
            if (pixel.red() < 64 && pixel.green() < 64 && pixel.blue() < 64) ++textPixels;
        }
    }
    EXPECT_GT(inkPixels, 20);
    EXPECT_EQ(textPixels, 0);

    // The picture: the band beside it is no wider than the view's ordinary
    // paragraph end.
    const auto [pictureBlock, picture] = FirstHolding(
        document, [](const QTextCharFormat& format) { return format.isImageFormat(); });
    ASSERT_TRUE(pictureBlock.isValid());
    view->verticalScrollBar()->setValue(int(layout->blockBoundingRect(pictureBlock).top()));
    shown = view->viewport()->grab().toImage();
    const QTextLayout* pictureLines = pictureBlock.layout();
    const QTextLine pictureLine = pictureLines->lineAt(0);
    const double right = pictureLines->position().x() +
                         pictureLine.cursorToX(picture - pictureBlock.position() + 1) -
                         view->horizontalScrollBar()->value();
    const int middle =
        int(pictureLines->position().y() + pictureLine.y() + pictureLine.height() / 2) -
        view->verticalScrollBar()->value();
    ASSERT_GT(middle, 0);
    ASSERT_LT(middle, shown.height());
    int bandPixels = 0;
    for (int x = int(right) + 1; x < std::min(shown.width(), int(right) + 150); ++x) {
        if (shown.pixelColor(x, middle) == highlight) ++bandPixels;
    }
    EXPECT_LE(bandPixels, 8);
}

// Draws the formulas as the view's own formula object does, counting them.
class CountedFormulas : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    explicit CountedFormulas(QTextObjectInterface* formulas) : formulas_(formulas) {}

    QSizeF intrinsicSize(QTextDocument* document, int position,
                         const QTextFormat& format) override {
        return formulas_->intrinsicSize(document, position, format);
    }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override {
        ++drawn;
        formulas_->drawObject(painter, rect, document, position, format);
    }

    int drawn = 0;

  private:
    QTextObjectInterface* formulas_;
};

// One line of 199 fractions, kept whole by a column stop, all selected: a
// repaint draws each formula once in the selection's colours, never its
// whole line again for each selected formula.
TEST_F(ViewerTest, ASelectionDrawsEachFormulaItShowsOnce) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("fractions.lmq"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#DEC(.#DEC)\r\n\r\n#ENU(&SP=1:" + QByteArray("#COC(a#N)(b#COC)").repeated(199) +
               "#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n#RS1(#RS1)\r\n\r\n#RS2(#RS2)");
    file.close();
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(file.fileName()));
    window.resize(1000, 820);
    window.show();
    QTextEdit* view = window.View();
    QAbstractTextDocumentLayout* layout = view->document()->documentLayout();
    CountedFormulas counted(layout->handlerForObject(FormulaObject::kObjectType));
    layout->registerHandler(FormulaObject::kObjectType, &counted);

    // Qt draws every object of a line it draws, clipped to the view.
    (void)view->viewport()->grab();
    const int unselected = counted.drawn;
    EXPECT_EQ(unselected, 199);
    // Selected, each once more in the selection's colours; the pass without
    // the selection leaves them out by its clip.
    view->selectAll();
    counted.drawn = 0;
    (void)view->viewport()->grab();
    EXPECT_EQ(counted.drawn, 2 * unselected);
    counted.drawn = 0;
    (void)view->viewport()->grab();
    EXPECT_EQ(counted.drawn, 2 * unselected);
}

// ---------------------------------------------------------------------------
// Typesetting of formulas

struct FractionRow {
    const char* name;
    const char* markup;
};

class FractionTypesetting : public ViewerTest, public ::testing::WithParamInterface<FractionRow> {};

double Advance(const FormulaText& text) {
    return QFontMetricsF(text.font).horizontalAdvance(text.text);
}

TEST_P(FractionTypesetting, CentresBothPartsOnARuleALittleWiderThanThem) {
    const MarkupText items = ParseMarkup(GetParam().markup, ".");
    ASSERT_EQ(items.size(), 1u);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(ReportLayout::kTextPointSize);
    const double em = QFontMetricsF(font).height();
    const FormulaLayout layout = FormulaObject::Typeset(items[0], font, nullptr);
    ASSERT_EQ(layout.rules.size(), 1u);
    ASSERT_EQ(layout.texts.size(), 2u);
    const QRectF rule = layout.rules[0];
    const FormulaText& numerator = layout.texts[0];
    const FormulaText& denominator = layout.texts[1];
    const QFontMetricsF metrics(font);
    for (const FormulaText* part : {&numerator, &denominator}) {
        EXPECT_NEAR(part->origin.x() + Advance(*part) / 2, rule.center().x(), 0.01)
            << part->text.toStdString();
    }
    EXPECT_LE(numerator.origin.y() + metrics.descent(), rule.top());
    EXPECT_GE(denominator.origin.y() - metrics.ascent(), rule.bottom());
    const double wider = std::max(Advance(numerator), Advance(denominator));
    EXPECT_GT(rule.width(), wider + 0.1 * em);
    EXPECT_LT(rule.width(), wider + 0.5 * em);
    // A thin space on both sides keeps the neighbours off the rule.
    EXPECT_GE(rule.left(), em / 8);
    EXPECT_GE(layout.width - rule.right(), em / 8);
    EXPECT_NEAR(layout.width - rule.right(), rule.left(), 1e-9);
    // The rule stands at the middle of the lower-case letters.
    EXPECT_NEAR(rule.center().y(), -metrics.xHeight() / 2, 0.5);
}

const FractionRow kFractionRows[] = {
    {"WiderDenominator", "#COC(R#N)(R + 1#COC)"},
    {"WiderNumerator", "#COC(alpha x + 1#N)(2#COC)"},
    {"EqualParts", "#COC(ab#N)(ab#COC)"},
};

INSTANTIATE_TEST_SUITE_P(ReportLayout, FractionTypesetting, ::testing::ValuesIn(kFractionRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Baselines of the first run of numerator and denominator, from the rule's
// top and bottom.
struct PartBaselines {
    double numerator = 0;
    double denominator = 0;
};

PartBaselines BaselinesOf(const char* markup) {
    const MarkupText items = ParseMarkup(markup, ".");
    if (items.size() != 1) return {};
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(ReportLayout::kTextPointSize);
    const FormulaLayout layout = FormulaObject::Typeset(items[0], font, nullptr);
    if (layout.rules.size() != 1) return {};
    const QRectF rule = layout.rules[0];
    PartBaselines baselines;
    for (auto text = layout.texts.rbegin(); text != layout.texts.rend(); ++text) {
        if (text->origin.y() < rule.top()) baselines.numerator = rule.top() - text->origin.y();
        if (text->origin.y() > rule.bottom()) {
            baselines.denominator = text->origin.y() - rule.bottom();
        }
    }
    return baselines;
}

// The fractions of one line (the q-line's q/(q - 1) and zF/(q - 1), the
// enriching line's R/(R + 1) and xD/(R + 1)) stand on common baselines,
// subscripts, italics and bold or not, and a subscript stays off the rule.
TEST_F(ViewerTest, FractionsShareTheirNumeratorAndDenominatorBaselines) {
    const PartBaselines plain = BaselinesOf("#COC(q#N)(q - 1#COC)");
    ASSERT_GT(plain.numerator, 0);
    ASSERT_GT(plain.denominator, 0);
    for (const char* markup : {
             "#COC(&+Iz&-I_F&+I#N)(q - 1#COC)",
             "#COC(&+Ix&-I_D&+I#N)(R + 1#COC)",
             "#COC(&+IR&-I_m_i_n&+I#N)(&+IR&-I_m_i_n&+I + 1#COC)",
             "#COC(&+I&+Bx_q&-B&-I#N)(&+Ix_q + 1&-I#COC)",
             "#COC(R#N)(R + 1#COC)",
         }) {
        const PartBaselines baselines = BaselinesOf(markup);
        EXPECT_NEAR(baselines.numerator, plain.numerator, 1e-9) << markup;
        EXPECT_NEAR(baselines.denominator, plain.denominator, 1e-9) << markup;
    }

    QFont subscript(QStringLiteral("Liberation Serif"));
    subscript.setPointSizeF(ReportLayout::kTextPointSize * 0.7);
    subscript.setItalic(true);
    const QFontMetricsF font(subscript);
    const MarkupText items = ParseMarkup("#COC(&+Ix&-I_q#N)(2#COC)", ".");
    QFont text(QStringLiteral("Liberation Serif"));
    text.setPointSizeF(ReportLayout::kTextPointSize);
    const FormulaLayout layout = FormulaObject::Typeset(items[0], text, nullptr);
    ASSERT_EQ(layout.texts.size(), 3u);
    EXPECT_LT(layout.texts[1].origin.y() + font.descent(), layout.rules[0].top());
}

TEST_F(ViewerTest, SystemBraceSpansBothEquationsAtLineSpacing) {
    const MarkupText items = ParseMarkup(
        "#NES(X}#RWS(R#RW1(y = -x + 0.92#RW1)#RW2(y = 0.75x + 0.2125#RW2)#RWS)#NES)", ".");
    ASSERT_EQ(items.size(), 1u);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(ReportLayout::kTextPointSize);
    const QFontMetricsF metrics(font);
    const FormulaLayout layout = FormulaObject::Typeset(items[0], font, nullptr);
    ASSERT_EQ(layout.braces.size(), 1u);
    ASSERT_EQ(layout.texts.size(), 2u);
    const QRectF brace = layout.braces[0];
    const FormulaText& upper = layout.texts[0];
    const FormulaText& lower = layout.texts[1];
    EXPECT_EQ(upper.text, QStringLiteral("y = -x + 0.92"));
    EXPECT_GE(lower.origin.y() - upper.origin.y(), metrics.lineSpacing());
    EXPECT_LE(brace.top(), upper.origin.y() - metrics.ascent());
    EXPECT_GE(brace.bottom(), lower.origin.y() + metrics.descent());
    EXPECT_LT(brace.right(), std::min(upper.origin.x(), lower.origin.x()));
    EXPECT_GT(brace.left(), 0);
    EXPECT_LE(-layout.ascent, brace.top());
    EXPECT_GE(layout.descent, brace.bottom());
}

// ---------------------------------------------------------------------------
// PDF and printing

bool IsPdfWithPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    return bytes.startsWith("%PDF-") && bytes.contains("/Subtype /Image");
}

// Each zoom lays the report out afresh; the layouts of the zooms before go.
TEST_F(ViewerTest, ZoomingKeepsOnlyTheShownLayout) {
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(kEnglishReport));
    for (int step = 0; step < 4; ++step) window.ZoomIn();
    window.ZoomOut();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QTextDocument*> layouts =
        window.View()->findChildren<QTextDocument*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(layouts.size(), 1);
    EXPECT_EQ(layouts[0], window.View()->document());
}

TEST_F(ViewerTest, ExportsThePdfAtomically) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(kEnglishReport));

    EXPECT_EQ(window.ExportPdf(folder.filePath("report.pdf")), std::nullopt);
    EXPECT_TRUE(IsPdfWithPicture(folder.filePath("report.pdf")));
    EXPECT_TRUE(window.ExportPdf(folder.filePath("no-folder/report.pdf")).has_value());
    EXPECT_FALSE(QFile::exists(folder.filePath("no-folder/report.pdf")));

    // Through the menu: the chosen name gets ".pdf"; a cancel writes nothing.
    QAction* exportPdf = ActionNamed(window, window.Texts().exportPdf);
    ASSERT_NE(exportPdf, nullptr);
    dialogs_.pdfFileAnswers = {folder.filePath("chosen"), QString()};
    exportPdf->trigger();
    EXPECT_TRUE(IsPdfWithPicture(folder.filePath("chosen.pdf")));
    exportPdf->trigger();
    EXPECT_TRUE(dialogs_.pdfFileAnswers.empty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    // A name to keep in the home folder, not the document's made-up one.
    ASSERT_EQ(dialogs_.pdfSuggestedPaths.size(), 2u);
    EXPECT_EQ(dialogs_.pdfSuggestedPaths[0],
              QDir(QDir::homePath()).filePath(QStringLiteral("McCabe-Thiele report.pdf")));
}

// A PDF that does not fit leaves the one it would replace as it was, and
// the menu says it was not written: also when only its last bytes find no
// room, which a buffered writer meets only as it closes the file.
TEST_F(ViewerTest, AnExportThatRunsOutOfRoomKeepsTheOldPdf) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(kEnglishReport));
    ASSERT_EQ(window.ExportPdf(folder.filePath(QStringLiteral("whole.pdf"))), std::nullopt);
    const qint64 wholeSize = QFileInfo(folder.filePath(QStringLiteral("whole.pdf"))).size();
    const QString path = folder.filePath(QStringLiteral("old.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old bytes");
    }

    for (const rlim_t limit : {rlim_t(512), rlim_t(wholeSize - 1)}) {
        testing::FileSizeLimit room(limit);
        ASSERT_TRUE(room.Active());
        dialogs_.pdfFileAnswers = {path};
        dialogs_.errorsExpected = true;
        ActionNamed(window, window.Texts().exportPdf)->trigger();
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old bytes")) << limit;
        EXPECT_EQ(dialogs_.errors.size(), 1u) << limit;
        dialogs_.errors.clear();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

class ExportOnAFullDisk : public ViewerTest,
                          public ::testing::WithParamInterface<testing::FullDisk::Kind> {};

// The message says why, as the program's saves do, and nothing is left behind.
TEST_P(ExportOnAFullDisk, SaysWhyThePdfWasNotWritten) {
    testing::FullDisk disk(GetParam());
    if (const char* why = disk.Unavailable()) GTEST_SKIP() << why;
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(kEnglishReport));
    const QString path = disk.FilePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(disk.MakeFull());

    dialogs_.pdfFileAnswers = {path};
    dialogs_.errorsExpected = true;
    ActionNamed(window, window.Texts().exportPdf)->trigger();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].text, QStringLiteral("The PDF could not be written:\n") + path +
                                           QStringLiteral("\nError : ") +
                                           QString::number(disk.Number()) + QStringLiteral(" - ") +
                                           disk.Description());
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), disk.OwnFiles());
}

INSTANTIATE_TEST_SUITE_P(Faults, ExportOnAFullDisk,
                         ::testing::Values(testing::FullDisk::FullTmpfs,
                                           testing::FullDisk::SizeLimit),
                         [](const auto& info) {
                             return info.param == testing::FullDisk::FullTmpfs ? "FullTmpfs"
                                                                               : "FileSizeLimit";
                         });

// Rows of `pages` that hold eight numbers of a plate list ("0.8500"), each
// whole on its page: between the page's left and right margins.
int WholeRowsOfEightNumbers(const std::vector<testing::PdfPage>& pages, double marginMillimetres) {
    static const QRegularExpression number(QStringLiteral("^0\\.\\d{4}$"));
    int rows = 0;
    for (const testing::PdfPage& page : pages) {
        std::map<long, std::vector<const testing::PdfWord*>> lines;  // by top, in 0.1 mm
        for (const testing::PdfWord& word : page.words) {
            if (number.match(word.text).hasMatch()) {
                lines[std::lround(word.top * 10)].push_back(&word);
            }
        }
        for (const auto& [top, words] : lines) {
            if (words.size() != 8) continue;
            bool inside = true;
            for (const testing::PdfWord* word : words) {
                inside = inside && word->left >= marginMillimetres &&
                         word->right <= page.width - marginMillimetres;
            }
            if (inside) ++rows;
        }
    }
    return rows;
}

// Exports the open report to `exported` and prints it to the PDF file
// `printed`, as the viewer's two ways onto paper.
void ExportAndPrint(ReportWindow& window, const QString& exported, const QString& printed) {
    ASSERT_EQ(window.ExportPdf(exported), std::nullopt);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    ASSERT_TRUE(window.Print(printer));
}

// The four-pair plate list, exported and printed: the page's content is
// scaled down until every row of eight numbers is whole on the page.
TEST_F(ViewerTest, ExportAndPrintFitTheWidestTableToThePage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString report = WriteFourPairReport(folder);
    ASSERT_FALSE(report.isEmpty());
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(report));

    const QString exported = folder.filePath(QStringLiteral("exported.pdf"));
    const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
    ASSERT_NO_FATAL_FAILURE(ExportAndPrint(window, exported, printed));

    for (const QString& pdf : {exported, printed}) {
        const std::vector<testing::PdfPage> pages = testing::ReadPdfPages(pdf);
        ASSERT_FALSE(pages.empty());
        // Ten rows in each of the two plate lists; the page's margin is at
        // least 1 cm.
        EXPECT_EQ(WholeRowsOfEightNumbers(pages, 10.0), 20) << pdf.toStdString();
    }

    // The report of the tests' own data has no line wider than the page:
    // it prints at its own size, its text as tall as ever.
    ASSERT_TRUE(window.OpenDocument(kEnglishReport));
    ASSERT_EQ(window.ExportPdf(exported), std::nullopt);
    const std::vector<testing::PdfPage> pages = testing::ReadPdfPages(exported);
    ASSERT_FALSE(pages.empty());
    const std::vector<testing::PdfWord> words = pages[0].Find(QStringLiteral("Mole"));
    ASSERT_FALSE(words.empty());
    EXPECT_NEAR(words[0].bottom - words[0].top, ReportLayout::kTextPointSize * 25.4 / 72, 1.5);
}

// The rows of `numbers` numbers of a table ("0.8500", "0,8500") on each of
// `pages`, in page order.
std::vector<int> TableRowsOnEachPage(const std::vector<testing::PdfPage>& pages, int numbers) {
    static const QRegularExpression number(QStringLiteral("^0[.,]\\d{4}$"));
    std::vector<int> rows;
    for (const testing::PdfPage& page : pages) {
        std::map<long, int> lines;  // numbers by top, in 0.1 mm
        for (const testing::PdfWord& word : page.words) {
            if (number.match(word.text).hasMatch()) ++lines[std::lround(word.top * 10)];
        }
        rows.push_back(int(std::count_if(
            lines.begin(), lines.end(), [&](const auto& line) { return line.second == numbers; })));
    }
    return rows;
}

// Exported and printed, a table of columns that fits on a page is never
// split: its ten rows stand on one page with their column heads, in the
// report with the four-pair plate lists and in the largest report (its
// table of equilibrium data too), whichever page the table would start on.
TEST_F(ViewerTest, ExportAndPrintKeepEachTableOnOnePage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fourPairs = WriteFourPairReport(folder);
    ASSERT_FALSE(fourPairs.isEmpty());
    const QString largest = folder.filePath(QStringLiteral("largest.lmq"));
    {
        const std::string bytes = LargestReport();
        QFile file(largest);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
    }
    struct Table {
        int numbers;  // on each row
        int tables;   // in the report
    };
    const std::vector<std::pair<QString, std::vector<Table>>> reports = {
        {fourPairs, {{8, 2}}}, {largest, {{8, 2}, {4, 1}}}};
    for (const auto& [report, tables] : reports) {
        ReportWindow window(dialogs_);
        ASSERT_TRUE(window.OpenDocument(report));
        const QString exported = folder.filePath(QStringLiteral("exported.pdf"));
        const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
        ASSERT_NO_FATAL_FAILURE(ExportAndPrint(window, exported, printed));
        for (const QString& pdf : {exported, printed}) {
            const std::vector<testing::PdfPage> pages = testing::ReadPdfPages(pdf);
            ASSERT_FALSE(pages.empty());
            for (const Table& table : tables) {
                int whole = 0;
                const std::vector<int> rows = TableRowsOnEachPage(pages, table.numbers);
                for (std::size_t page = 0; page < rows.size(); ++page) {
                    EXPECT_EQ(rows[page] % 10, 0)
                        << report.toStdString() << " " << pdf.toStdString() << " page " << page + 1
                        << ": " << rows[page] << " rows of " << table.numbers;
                    whole += rows[page] / 10;
                    if (rows[page] == 0) continue;
                    // Its column heads on the same page: the italic x and y.
                    EXPECT_GE(pages[page].Find(QStringLiteral("x")).size(),
                              std::size_t(table.numbers / 2))
                        << pdf.toStdString() << " page " << page + 1;
                }
                EXPECT_EQ(whole, table.tables) << report.toStdString() << " " << pdf.toStdString();
            }
        }
    }
}

TEST_F(ViewerTest, PrintsThroughThePrintDialog) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ReportWindow window(dialogs_);
    ASSERT_TRUE(window.OpenDocument(kEnglishReport));
    QAction* print = ActionNamed(window, window.Texts().print);
    ASSERT_NE(print, nullptr);

    int dialogs = 0;
    dialogs_.printerAnswer = [&](QPrinter& printer) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("printed.pdf"));
        return dialogs == 1;  // prints the first time, cancels the second
    };
    print->trigger();
    EXPECT_TRUE(IsPdfWithPicture(folder.filePath("printed.pdf")));
    ASSERT_TRUE(QFile::remove(folder.filePath("printed.pdf")));
    print->trigger();
    EXPECT_EQ(dialogs, 2);
    EXPECT_FALSE(QFile::exists(folder.filePath("printed.pdf")));
}

}  // namespace
}  // namespace zelkor

#include "ReportWindowTest.moc"
