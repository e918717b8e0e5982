#pragma once
// What a PDF from the scheduler's text filter shows: its pages (pdfinfo of
// poppler-utils) and its lines of text. Throws std::runtime_error when the
// tool is missing or the file is not a PDF; whyNoPdfTools() says so first.

#include <filesystem>
#include <string>
#include <vector>

namespace zembranox::testing {

std::string whyNoPdfTools();

int pdfPageCount(const std::filesystem::path& pdf);

// Every line of text the file draws, page after page, in the order drawn.
// The filter places a line where it starts rather than writing the spaces
// before it, and draws nothing for a blank line, so neither is there.
std::vector<std::string> pdfTextLines(const std::filesystem::path& pdf);

}  // namespace zembranox::testing
