#include "printer/pdf_text.hpp"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace zembranox::testing {

namespace fs = std::filesystem;

namespace {
// The output of `command`, which must succeed.
std::string output(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
    return text;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The deflated data at the start of `bytes`, or empty when there is none.
std::string inflated(std::string_view bytes) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char buffer[65536];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    return status == Z_STREAM_END ? out : std::string();
}

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int size) {
    if (at + size > bytes.size()) throw std::runtime_error("truncated font");
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Glyph to character, from the Windows Unicode subtable (format 4) of a
// TrueType font's cmap.
void addGlyphCharacters(std::string_view font, std::map<std::uint32_t, char32_t>& characters) {
    const std::uint32_t tables = bigEndian(font, 4, 2);
    for (std::uint32_t t = 0; t < tables; ++t) {
        if (font.substr(12 + 16 * t, 4) != "cmap") continue;
        const std::string_view cmap = font.substr(bigEndian(font, 12 + 16 * t + 8, 4));
        const std::uint32_t subtables = bigEndian(cmap, 2, 2);
        for (std::uint32_t s = 0; s < subtables; ++s) {
            if (bigEndian(cmap, 4 + 8 * s, 4) != 0x00030001) continue;
            const std::string_view sub = cmap.substr(bigEndian(cmap, 4 + 8 * s + 4, 4));
            if (bigEndian(sub, 0, 2) != 4) continue;
            const std::uint32_t segments = bigEndian(sub, 6, 2) / 2;
            const std::size_t ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                              offsets = deltas + 2 * segments;
            for (std::uint32_t i = 0; i < segments; ++i) {
                const std::uint32_t end = bigEndian(sub, ends + 2 * i, 2), start = bigEndian(sub, starts + 2 * i, 2);
                const std::uint32_t delta = bigEndian(sub, deltas + 2 * i, 2);
                const std::uint32_t offset = bigEndian(sub, offsets + 2 * i, 2);
                for (std::uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
                    std::uint32_t glyph = c;
                    if (offset != 0) glyph = bigEndian(sub, offsets + 2 * i + offset + 2 * (c - start), 2);
                    if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
                    if (glyph != 0) characters.emplace(glyph, static_cast<char32_t>(c));
                }
            }
        }
    }
}

// The glyph numbers of a hex string, four digits each, as in <004b0048>.
std::vector<std::uint32_t> glyphNumbers(std::string_view hex) {
    std::vector<std::uint32_t> glyphs;
    for (std::size_t i = 0; i + 4 <= hex.size(); i += 4)
        glyphs.push_back(std::stoul(std::string(hex.substr(i, 4)), nullptr, 16));
    return glyphs;
}

// The text of each BT ... ET block: the filter draws a line in one, each run
// of it as a hex string shown with Tj.
void addTextBlocks(std::string_view content, const std::map<std::uint32_t, char32_t>& characters,
                   std::vector<std::string>& lines) {
    for (std::size_t begin = content.find("BT"); begin != std::string_view::npos; begin = content.find("BT", begin)) {
        const std::size_t end = content.find("ET", begin);
        if (end == std::string_view::npos) break;
        const std::string_view block = content.substr(begin, end - begin);
        std::string line;
        for (std::size_t open = block.find('<'); open != std::string_view::npos; open = block.find('<', open + 1)) {
            const std::size_t close = block.find('>', open);
            if (close == std::string_view::npos) break;
            for (const std::uint32_t glyph : glyphNumbers(block.substr(open + 1, close - open - 1))) {
                const auto found = characters.find(glyph);
                line.push_back(found == characters.end() || found->second >= 0x80 ? '?'
                                                                                    : static_cast<char>(found->second));
            }
        }
        lines.push_back(line);
        begin = end + 2;
    }
}

// Every deflated stream of the file.
std::vector<std::string> streams(const std::string& bytes) {
    std::vector<std::string> found;
    for (std::size_t at = bytes.find("stream"); at != std::string::npos; at = bytes.find("stream", at + 6)) {
        std::size_t data = at + 6;
        if (bytes.compare(data, 2, "\r\n") == 0) data += 2;
        else if (bytes.compare(data, 1, "\n") == 0) data += 1;
        else continue;
        std::string stream = inflated(std::string_view(bytes).substr(data));
        if (!stream.empty()) found.push_back(std::move(stream));
    }
    return found;
}

bool isTrueType(std::string_view stream) { return stream.size() >= 12 && bigEndian(stream, 0, 4) == 0x00010000; }
}  // namespace

std::string whyNoPdfTools() {
    if (std::system("command -v pdfinfo >/dev/null") != 0) return "pdfinfo is not installed (package poppler-utils)";
    return {};
}

int pdfPageCount(const fs::path& pdf) {
    std::string command = "pdfinfo '";
    command += pdf.string();
    command += "'";
    std::istringstream info(output(command));
    for (std::string line; std::getline(info, line);)
        if (line.starts_with("Pages:")) return std::stoi(line.substr(6));
    throw std::runtime_error("pdfinfo gives no page count for " + pdf.string());
}

// The scheduler's text filter embeds its font with glyph numbers for codes
// and no map back to characters, which text extraction tools would need: the
// cmap of the embedded font turns them back into characters.
std::vector<std::string> pdfTextLines(const fs::path& pdf) {
    const std::string bytes = readFile(pdf);
    if (!bytes.starts_with("%PDF-")) throw std::runtime_error(pdf.string() + " is not a PDF");
    const std::vector<std::string> all = streams(bytes);
    std::map<std::uint32_t, char32_t> characters;
    for (const std::string& stream : all)
        if (isTrueType(stream)) addGlyphCharacters(stream, characters);
    std::vector<std::string> lines;
    for (const std::string& stream : all)
        if (!isTrueType(stream)) addTextBlocks(stream, characters, lines);
    return lines;
}

}  // namespace zembranox::testing
