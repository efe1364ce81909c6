/*
 * Writes and reads the project file: nine tagged lines of the form <TAG=value> for the component
 * names and calculation inputs, one line choosing alpha or table VLE mode, then the equilibrium
 * table block. ReadProjectText looks up each tag on its own, so the order of the written lines
 * does not matter to it. A table block that is read passes through AcceptTable as a project-file
 * source. SaveQuestion builds the bilingual save prompt.
 */
#include "core/ProjectFile.h"

#include "core/NumberText.h"
#include "core/VleFile.h"

namespace zelkor {

namespace {

// The value is trimmed before writing, and the line ends with '>' and the file line end.
void AppendTag(std::string& text, std::string_view tag, std::string_view value) {
    text += tag;
    text += TrimBlanks(value);
    text += '>';
    text += kFileLineEnd;
}

bool SpanishOrEnglish(Language language) {
    return language == Language::Spanish || language == Language::English;
}

}  // namespace

std::string ProjectFileText(const ProjectContents& contents) {
    std::string text;
    AppendTag(text, "<A=", contents.moreVolatileName);
    AppendTag(text, "<B=", contents.lessVolatileName);
    AppendTag(text, "<ALPHA=", contents.alpha);
    AppendTag(text, "<Q=", contents.q);
    AppendTag(text, "<ZF=", contents.feed);
    AppendTag(text, "<XB=", contents.bottoms);
    AppendTag(text, "<XD=", contents.distillate);
    AppendTag(text, "<R=", contents.reflux);
    AppendTag(text, "<E=", contents.efficiency);
    text += contents.tableOptionSelected ? "<VLE=TABLE>" : "<VLE=ALPHA>";
    text += kFileLineEnd;
    text += TableBlockText(contents.table);
    return text;
}

ProjectReading ReadProjectText(std::string_view text, Language language) {
    ProjectReading reading;
    reading.moreVolatileName = FindTagValue(text, "<A=");
    reading.lessVolatileName = FindTagValue(text, "<B=");
    reading.alpha = FindTagValue(text, "<ALPHA=");
    reading.feed = FindTagValue(text, "<ZF=");
    reading.distillate = FindTagValue(text, "<XD=");
    reading.bottoms = FindTagValue(text, "<XB=");
    reading.reflux = FindTagValue(text, "<R=");
    reading.q = FindTagValue(text, "<Q=");
    reading.efficiency = FindTagValue(text, "<E=");
    // Only the "<VLE=TABLE" prefix is tested, so a missing mode line, or any other value, means
    // alpha mode.
    reading.tableModeWanted = text.find("<VLE=TABLE") != std::string_view::npos;
    const std::optional<std::string_view> block = FindTableBlock(text);
    reading.blockFound = block.has_value();
    // Without a block, acceptance keeps its default; blockFound tells the caller which case
    // applies.
    if (block) {
        reading.acceptance =
            AcceptTable(TableFromBlock(*block), language, TableSource::ProjectFile);
    }
    return reading;
}

std::string SaveQuestion(std::string_view currentFile, Language language) {
    // Any language other than Spanish or English gets an empty question.
    if (!SpanishOrEnglish(language)) return {};
    std::string question = language == Language::Spanish ? "¿Desea guardar el documento "
                                                         : "Do you want to save changes to ";
    question += currentFile;
    question += '?';
    return question;
}

}  // namespace zelkor
