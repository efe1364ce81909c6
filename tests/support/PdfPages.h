// Reads back what a test printed to a PDF file: the words of each page with
// their boxes (pdftotext -bbox of poppler-utils) and a page as an image
// (pdftoppm). Positions are millimetres from the top-left corner of the
// sheet.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <utility>
#include <vector>

namespace zelkor::testing {

struct PdfWord {
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;  // mm from the sheet's top-left corner
};

struct PdfPage {
    double width = 0, height = 0;  // mm
    std::vector<PdfWord> words;

    std::vector<PdfWord> Find(const QString& text) const {
        std::vector<PdfWord> found;
        for (const PdfWord& word : words) {
            if (word.text == text) found.push_back(word);
        }
        return found;
    }
    bool Has(const QString& text) const { return !Find(text).empty(); }
    // The words whose tops lie within `tolerance` of `top`, left to right.
    QString LineAt(double top, double tolerance = 0.2) const {
        QStringList line;
        for (const PdfWord& word : words) {
            if (std::abs(word.top - top) <= tolerance) line << word.text;
        }
        return line.join(QLatin1Char(' '));
    }
};

inline constexpr double kMillimetresPerPoint = 25.4 / 72.0;

// Runs a poppler tool; fails the test when it is missing or fails.
inline bool RunPoppler(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << program.toStdString()
                      << " is missing: install poppler-utils (scripts/setup.sh does)";
        return false;
    }
    process.waitForFinished(60000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

inline QString DecodeEntities(QString text) {
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// The pages of `pdfPath` with their words.
inline std::vector<PdfPage> ReadPdfPages(const QString& pdfPath) {
    std::vector<PdfPage> pages;
    QTemporaryDir folder;
    const QString html = folder.filePath(QStringLiteral("text.html"));
    if (!RunPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, html}))
        return pages;
    QFile file(html);
    if (!file.open(QIODevice::ReadOnly)) return pages;
    const QString text = QString::fromUtf8(file.readAll());

    static const QRegularExpression pageTag(
        QString::fromLatin1(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordTag(QString::fromLatin1(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    qsizetype position = 0;
    while (true) {
        const QRegularExpressionMatch page = pageTag.match(text, position);
        if (!page.hasMatch()) break;
        PdfPage parsed;
        parsed.width = page.captured(1).toDouble() * kMillimetresPerPoint;
        parsed.height = page.captured(2).toDouble() * kMillimetresPerPoint;
        const qsizetype end = text.indexOf(QStringLiteral("</page>"), page.capturedEnd());
        auto words = wordTag.globalMatch(text.mid(page.capturedEnd(), end - page.capturedEnd()));
        while (words.hasNext()) {
            const QRegularExpressionMatch word = words.next();
            parsed.words.push_back({DecodeEntities(word.captured(5)),
                                    word.captured(1).toDouble() * kMillimetresPerPoint,
                                    word.captured(2).toDouble() * kMillimetresPerPoint,
                                    word.captured(3).toDouble() * kMillimetresPerPoint,
                                    word.captured(4).toDouble() * kMillimetresPerPoint});
        }
        pages.push_back(std::move(parsed));
        position = end < 0 ? page.capturedEnd() : end;
    }
    return pages;
}

// The document title of `pdfPath` (pdfinfo), which a printed PDF takes
// from the print job's name.
inline QString PdfTitle(const QString& pdfPath) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdfPath});
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "pdfinfo is missing: install poppler-utils (scripts/setup.sh does)";
        return {};
    }
    process.waitForFinished(60000);
    static const QRegularExpression title(QStringLiteral("^Title:[ \\t]*(.*)$"),
                                          QRegularExpression::MultilineOption);
    return title.match(QString::fromUtf8(process.readAllStandardOutput())).captured(1).trimmed();
}

// Page `number` (from 1) of `pdfPath` as an image of `pixelsPerInch`.
inline QImage RenderPdfPage(const QString& pdfPath, int number, int pixelsPerInch) {
    QTemporaryDir folder;
    const QString stem = folder.filePath(QStringLiteral("page"));
    const QString page = QString::number(number);
    if (!RunPoppler(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(pixelsPerInch),
                     QStringLiteral("-f"), page, QStringLiteral("-l"), page,
                     QStringLiteral("-singlefile"), pdfPath, stem}))
        return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

}  // namespace zelkor::testing
