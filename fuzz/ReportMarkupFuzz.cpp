// libFuzzer target of the worked-solution document reader: any bytes, read
// both as a whole document and as one mark-up text, must give a model within
// its limits, without a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/ReportMarkup.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckItems(const zelkor::MarkupText& items, int depth) {
    Check(depth <= zelkor::kMaxMarkupNesting);
    for (const zelkor::MarkupItem& item : items) {
        switch (item.kind) {
            case zelkor::MarkupKind::ColumnStop:
                Check(item.column >= 0 && item.column <= zelkor::kMaxMarkupColumn);
                break;
            case zelkor::MarkupKind::Picture:
                Check(item.widthMillimetres >= 1 &&
                      item.widthMillimetres <= zelkor::kMaxPictureMillimetres);
                Check(item.heightMillimetres >= 1 &&
                      item.heightMillimetres <= zelkor::kMaxPictureMillimetres);
                // A refused name never has a folder part.
                if (zelkor::IsBarePictureName(item.text)) {
                    Check(item.text.find('/') == std::string_view::npos);
                    Check(item.text.find('\\') == std::string_view::npos);
                    Check(item.text.find("..") == std::string_view::npos);
                }
                break;
            case zelkor::MarkupKind::Fraction:
            case zelkor::MarkupKind::EquationSystem:
                Check(item.parts != nullptr);
                CheckItems(item.parts->first, depth + 1);
                CheckItems(item.parts->second, depth + 1);
                break;
            case zelkor::MarkupKind::Text:
                Check(!item.text.empty());
                break;
            case zelkor::MarkupKind::LineBreak:
                Check(item.count >= 1);
                break;
            default:
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto document = zelkor::ParseReportDocument(bytes)) {
        (void)zelkor::ReportLanguage(*document);
        CheckItems(document->statement, 0);
        CheckItems(document->answers, 0);
        CheckItems(document->shortSolution, 0);
        CheckItems(document->detailedSolution, 0);
    }
    CheckItems(zelkor::ParseMarkup(bytes, ","), 0);
    return 0;
}
