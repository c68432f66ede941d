/*
 * Appends XML text to one string while a depth counter sets the indentation. The constructor opens
 * the document and finish closes it. In between, the caller must supply valid nesting, with a key
 * before each value inside a dict, because the order of calls is not checked.
 */
#include "tools/common/PlistWriter.h"

namespace tools {

PlistWriter::PlistWriter() {
    out_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
}

// Looks at each input character once, so the ampersand that starts a replacement is not escaped
// again.
std::string PlistWriter::escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

void PlistWriter::indent() {
    out_.append(static_cast<std::size_t>(depth_) * 4, ' ');
}

void PlistWriter::beginDict() {
    indent();
    out_ += "<dict>\n";
    ++depth_;
}

void PlistWriter::endDict() {
    // Lowered before indenting so that the closing tag lines up with its opening one. Each call
    // needs an earlier beginDict: a negative depth would turn into a huge count in indent.
    --depth_;
    indent();
    out_ += "</dict>\n";
}

void PlistWriter::key(std::string_view name) {
    indent();
    out_ += "<key>" + escape(name) + "</key>\n";
}

void PlistWriter::string(std::string_view value) {
    indent();
    out_ += "<string>" + escape(value) + "</string>\n";
}

void PlistWriter::integer(long long value) {
    indent();
    out_ += "<integer>" + std::to_string(value) + "</integer>\n";
}

void PlistWriter::boolean(bool value) {
    indent();
    out_ += value ? "<true/>\n" : "<false/>\n";
}

// Returns a new string and leaves out_ as it is, so calling it again gives the same text.
std::string PlistWriter::finish() {
    return out_ + "</plist>\n";
}

}  // namespace tools
