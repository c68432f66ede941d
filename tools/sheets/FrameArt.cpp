/*
 * Builds the final SVG text of a frame by pasting pieces of gem art into its source, then hands
 * the text to the SVG renderer. Numbered gem bodies are expanded first, since they need no gem of
 * the frame's own, and the remaining placeholders are filled from the frame's gem. Sources are
 * read through a per-object cache, so a gem used by many frames is loaded once. An empty string or
 * image signals failure all the way up.
 */
#include "tools/sheets/FrameArt.h"

#include "tools/common/OutputFile.h"
#include "tools/common/SvgRenderer.h"

namespace sheets {

namespace {

// The search resumes behind the inserted text, so a replacement that contains the pattern itself
// cannot loop forever.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The value of attribute `name` in the tag that starts at `tagStart`, or "".
std::string attributeIn(const std::string& svg, std::size_t tagStart, const std::string& name) {
    const std::size_t tagEnd = svg.find('>', tagStart);
    // The leading space makes the name match whole: without it a search for d would also hit the
    // end of id=".
    const std::string needle = " " + name + "=\"";
    const std::size_t at = svg.find(needle, tagStart);
    // A match behind the closing bracket belongs to a later element and does not count.
    if (at == std::string::npos || at > tagEnd) {
        return {};
    }
    const std::size_t begin = at + needle.size();
    const std::size_t end = svg.find('"', begin);
    return end == std::string::npos ? std::string{} : svg.substr(begin, end - begin);
}

}  // namespace

// An empty folder stays empty, so that sources resolve against the working directory and not the
// file system's root.
FrameArt::FrameArt(std::string artDir) : artDir_(std::move(artDir)) {
    if (!artDir_.empty() && artDir_.back() != '/') {
        artDir_ += '/';
    }
}

std::string FrameArt::readSource(const std::string& relative, std::string* error) {
    if (auto it = cache_.find(relative); it != cache_.end()) {
        return it->second;
    }
    std::string text = tools::OutputFile::read(artDir_ + relative);
    if (text.empty() && error != nullptr) {
        *error = artDir_ + relative + ": missing or empty art source";
    }
    cache_[relative] = text;
    return text;
}

// Works on the text in place and stops at the first problem, so after false the text may be half
// filled and has to be discarded. A gem is asked only for what the template mentions: one without
// an outline still serves a template that uses just its body.
bool FrameArt::fill(std::string& text, const std::string& gemNumber, const std::string& gemSvg,
                    std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error != nullptr) {
            *error = "gem " + gemNumber + ": " + message;
        }
        return false;
    };
    const std::size_t root = gemSvg.find("<svg");
    const std::size_t open = root == std::string::npos ? root : gemSvg.find('>', root);
    // The last closing tag is taken, so nested svg elements remain part of the body.
    const std::size_t close = gemSvg.rfind("</svg>");
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return fail("not an SVG document");
    }
    if (text.find("{{GEM_BODY}}") != std::string::npos) {
        replaceAll(text, "{{GEM_BODY}}", gemSvg.substr(open + 1, close - open - 1));
    }
    if (text.find("{{GEM_OUTLINE}}") != std::string::npos) {
        const std::size_t outline = gemSvg.find("id=\"outline\"");
        if (outline == std::string::npos) {
            return fail("no element with id=\"outline\"");
        }
        // Attributes come in any order, so the search goes back from the id to the start of its
        // tag before looking for the path data.
        const std::size_t tag = gemSvg.rfind('<', outline);
        const std::string d = attributeIn(gemSvg, tag, "d");
        if (d.empty()) {
            return fail("outline has no path data");
        }
        replaceAll(text, "{{GEM_OUTLINE}}", d);
    }
    if (text.find("{{GEM_COLOR}}") != std::string::npos) {
        const std::string color = attributeIn(gemSvg, root, "data-color");
        if (color.empty()) {
            return fail("no data-color on the root element");
        }
        replaceAll(text, "{{GEM_COLOR}}", color);
    }
    // Runs after the gem art has been pasted in, so a number placeholder inside that art is filled
    // as well.
    replaceAll(text, "{{N}}", gemNumber);
    if (text.find("{{") != std::string::npos) {
        return fail("unknown placeholder left in template");
    }
    return true;
}

std::string FrameArt::svgFor(const FrameList::Frame& frame, std::string* error) {
    std::string text = readSource(frame.source, error);
    if (text.empty()) {
        return {};
    }
    // `{{GEM_BODY:NN}}` draws gem NN wherever a picture shows several gems.
    for (std::size_t at = text.find("{{GEM_BODY:"); at != std::string::npos;
         at = text.find("{{GEM_BODY:", at)) {
        // The opening part is 11 characters long, the number 2 and the closing braces 2, which
        // gives the offsets 11 and 13 and the total of 15 replaced below.
        const std::string number = text.substr(at + 11, 2);
        if (text.compare(at + 13, 2, "}}") != 0) {
            if (error != nullptr) {
                *error = frame.source + ": malformed {{GEM_BODY:NN}}";
            }
            return {};
        }
        // A one-placeholder template is sent through fill, so the pasted body passes the same
        // checks as a frame's own gem.
        std::string body = "{{GEM_BODY}}";
        const std::string gemSvg = readSource("gems/gem" + number + ".svg", error);
        if (gemSvg.empty() || !fill(body, number, gemSvg, error)) {
            return {};
        }
        text.replace(at, 15, body);
        // Continues behind the pasted body, which fill has already cleared of placeholders.
        at += body.size();
    }
    if (frame.gem.empty()) {
        // The numbered placeholders are gone by now, so any braces left would need a gem that this
        // frame does not name.
        if (text.find("{{") != std::string::npos) {
            if (error != nullptr) {
                *error = frame.source + ": gem placeholders need a gem= option";
            }
            return {};
        }
        return text;
    }
    const std::string gemSvg = readSource("gems/gem" + frame.gem + ".svg", error);
    if (gemSvg.empty()) {
        return {};
    }
    if (!fill(text, frame.gem, gemSvg, error)) {
        return {};
    }
    return text;
}

engine::Image FrameArt::render(const FrameList::Frame& frame, int scale, std::string* error) {
    const std::string svg = svgFor(frame, error);
    if (svg.empty()) {
        return {};
    }
    return tools::SvgRenderer::render(svg, frame.width * scale, frame.height * scale,
                                      frame.name + " (" + frame.source + ")", error);
}

}  // namespace sheets
