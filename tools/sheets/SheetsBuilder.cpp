/*
 * Produces the sprite sheets, single textures and catalogs from the frame list. `build` renders
 * every frame into memory first, then groups the results by sheet and sends each group through
 * `writeSheet`, which packs, composes and writes it. Gems also get normal maps laid out exactly
 * like their colours. `writeCatalogs` is a separate path that needs only the frame list and
 * renders nothing. Both stop at the first failure, and files written up to that point stay where
 * they are.
 */
#include "tools/sheets/SheetsBuilder.h"

#include <filesystem>
#include <map>
#include <memory>

#include "TextureKey.h"
#include "engine/render/TextureContainer.h"
#include "tools/common/OutputFile.h"
#include "tools/sheets/CatalogGenerator.h"
#include "tools/sheets/ContactSheet.h"
#include "tools/sheets/FrameArt.h"
#include "tools/sheets/NormalMapper.h"
#include "tools/sheets/SheetPacker.h"
#include "tools/sheets/SheetPlist.h"

namespace sheets {

namespace {

using Frame = FrameList::Frame;

// Returns false so that callers can report and leave in one statement; a null `error` just drops
// the message.
bool fail(std::string* error, const std::string& message) {
    if (error != nullptr) {
        *error = message;
    }
    return false;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    return (std::filesystem::path(dir) / name).string();
}

bool writeTexture(const std::string& path, const engine::Image& image, std::string* error) {
    const std::string bytes = engine::TextureContainer::encode(
        image.getData(), image.getDataSize(), static_cast<std::uint32_t>(image.getWidth()),
        static_cast<std::uint32_t>(image.getHeight()), true);
    // An empty result is how a failed encoding shows.
    if (bytes.empty()) {
        return fail(error, path + ": cannot encode a " + std::to_string(image.getWidth()) + "x" +
                               std::to_string(image.getHeight()) + " texture");
    }
    return tools::OutputFile::writeIfChanged(path, bytes, error);
}

// `frame` points into the `FrameList` that `build` holds, so the list must outlive these objects;
// the image is owned.
struct Rendered {
    const Frame* frame = nullptr;
    engine::Image image;
};

// Packs `frames` (already rendered) into pages named `<base>_<n>` or `<base>` and writes the
// plists and textures. `normals`, when given, are composed in the same layout into
// `normalFile`.
bool writeSheet(const std::vector<Rendered*>& frames, const std::string& outDir,
                const std::string& base, bool numbered, int maxSide, int maxPages,
                const std::vector<const engine::Image*>* normals, const std::string& normalFile,
                int& pagesWritten, std::string* error) {
    // Built in the order of `frames`, as is `images` below. `normals` must follow the same order,
    // because the packed indices are applied to all three.
    std::vector<SheetPacker::Input> inputs;
    for (const Rendered* r : frames) {
        // A fixed frame is neither trimmed nor turned.
        inputs.push_back({r->frame->name, r->image.getWidth(), r->image.getHeight(),
                          SheetPacker::trimOf(r->image, r->frame->fixed), !r->frame->fixed});
    }
    std::vector<SheetPacker::Page> pages;
    std::vector<SheetPacker::Packed> packed;
    std::string why;
    if (!SheetPacker::pack(inputs, maxSide, maxPages, pages, packed, &why)) {
        return fail(error, base + ": " + why);
    }
    std::vector<const engine::Image*> images;
    for (const Rendered* r : frames) {
        images.push_back(&r->image);
    }
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Page 1 of a numbered base "tidewell" becomes "tidewell_1". Without numbering, every page
        // would get the same file name, so those callers allow only one page.
        const std::string stem = numbered ? base + "_" + std::to_string(p) : base;
        const std::string texture = stem + ".pvr.ccz";
        if (!writeTexture(joinPath(outDir, texture), SheetPacker::compose(pages[p], packed, images),
                          error)) {
            return false;
        }
        if (!tools::OutputFile::writeIfChanged(joinPath(outDir, stem + ".plist"),
                                               SheetPlist::write(pages[p], packed, texture),
                                               error)) {
            return false;
        }
        // Reusing the same page and positions puts each normal under its gem pixel. For a turned
        // frame only the pixel positions turn; the stored vectors keep the sprite's own axes.
        // There is no second plist, since the layout is the same.
        if (normals != nullptr &&
            !writeTexture(joinPath(outDir, normalFile),
                          SheetPacker::compose(pages[p], packed, *normals), error)) {
            return false;
        }
    }
    pagesWritten = static_cast<int>(pages.size());
    return true;
}

}  // namespace

bool SheetsBuilder::build(const Options& options, std::string* error) {
    if (options.scale < 1 || options.scale > 8) {
        return fail(error, "scale must be 1 … 8");
    }
    FrameList list;
    std::string why;
    if (!list.load(joinPath(options.artDir, "frames.txt"), &why)) {
        return fail(error, why);
    }
    // The one place the builder learns the key: the generated build setting.
    engine::TextureContainer::setKeyPart(0, miravel::texture_key::PART_0);
    // All the parts are set before the first texture is encoded further down.
    engine::TextureContainer::setKeyPart(1, miravel::texture_key::PART_1);
    engine::TextureContainer::setKeyPart(2, miravel::texture_key::PART_2);
    engine::TextureContainer::setKeyPart(3, miravel::texture_key::PART_3);

    FrameArt art(options.artDir);
    // Raw pointers to these objects are handed to the sheet groups and the contact sheet, so the
    // vector has to live until the end of the build. Rendering everything here also means that a
    // bad frame is reported before any sheet is written.
    std::vector<std::unique_ptr<Rendered>> rendered;
    for (const Frame& frame : list.frames()) {
        auto r = std::make_unique<Rendered>();
        r->frame = &frame;
        r->image = art.render(frame, options.scale, &why);
        if (r->image.isEmpty()) {
            return fail(error, why.empty() ? frame.name + ": renders empty" : why);
        }
        // `trimOf` would keep the whole area of a blank image, so blank art would quietly take up
        // room on a sheet. Frames of the Texture kind are written whole and may be transparent.
        if (frame.sheet != FrameList::Sheet::Texture &&
            tools::ImageOps::opaqueBounds(r->image).isEmpty()) {
            return fail(error, frame.name + ": the art is fully transparent");
        }
        rendered.push_back(std::move(r));
    }
    // Keeps the order of the frame list within a sheet.
    auto ofSheet = [&](FrameList::Sheet sheet) {
        std::vector<Rendered*> out;
        for (auto& r : rendered) {
            if (r->frame->sheet == sheet) {
                out.push_back(r.get());
            }
        }
        return out;
    };

    int mainPages = 0;
    int unusedPages = 0;
    const auto mainFrames = ofSheet(FrameList::Sheet::Main);
    // Checked here because `pack` accepts an empty input and would return one page without frames.
    if (mainFrames.empty()) {
        return fail(error, "the main sheet has no frames");
    }
    if (!writeSheet(mainFrames, options.outDir, "tidewell", true, options.maxSide, MAX_MAIN_PARTS,
                    nullptr, {}, mainPages, error)) {
        return false;
    }
    // An earlier run may have needed more parts. If this one wrote 2, the files from "tidewell_2"
    // on are removed, up to the allowed maximum. The error code overload keeps a failed removal
    // from throwing, and its result is ignored.
    for (int p = mainPages; p < MAX_MAIN_PARTS; ++p) {
        std::error_code ec;
        std::filesystem::remove(
            joinPath(options.outDir, "tidewell_" + std::to_string(p) + ".plist"), ec);
        std::filesystem::remove(
            joinPath(options.outDir, "tidewell_" + std::to_string(p) + ".pvr.ccz"), ec);
    }

    const auto gems = ofSheet(FrameList::Sheet::Crystal);
    std::vector<engine::Image> normalImages;
    // Needed for correctness, not just speed: `normals` keeps the addresses of these elements, and
    // a reallocation while pushing would leave them dangling.
    normalImages.reserve(gems.size());
    std::vector<const engine::Image*> normals;
    for (const Rendered* g : gems) {
        normalImages.push_back(NormalMapper::build(g->image, options.scale, g->frame->facets));
        normals.push_back(&normalImages.back());
    }
    // An empty group skips `writeSheet`, so the message has to be set in the branch below;
    // otherwise `writeSheet` has already filled in `error`. The page count of a one-page sheet is
    // not used.
    if (gems.empty() || !writeSheet(gems, options.outDir, "crystal", false, options.maxSide, 1,
                                    &normals, "crystal_n.pvr.ccz", unusedPages, error)) {
        return gems.empty() ? fail(error, "the gem sheet has no frames") : false;
    }
    const auto splash = ofSheet(FrameList::Sheet::Splash);
    if (splash.empty() || !writeSheet(splash, options.outDir, "splash", false, options.maxSide, 1,
                                      nullptr, {}, unusedPages, error)) {
        return splash.empty() ? fail(error, "the splash sheet has no frames") : false;
    }
    // These bypass the packer: each becomes a texture of its own under the frame's name, without
    // trimming or a plist.
    for (const Rendered* t : ofSheet(FrameList::Sheet::Texture)) {
        if (!writeTexture(joinPath(options.outDir, t->frame->name + ".pvr.ccz"), t->image, error)) {
            return false;
        }
    }

    // Comes last because it shows finished images; the entries only point at them. A blank path
    // turns it off.
    if (!options.contactSheet.empty()) {
        std::vector<ContactSheet::Entry> entries;
        for (auto& r : rendered) {
            entries.push_back(
                {r->frame->name,
                 std::to_string(r->frame->width) + " x " + std::to_string(r->frame->height),
                 &r->image});
        }
        // `normalImages[i]` belongs to `gems[i]`, as both were filled in the same order.
        for (std::size_t i = 0; i < gems.size(); ++i) {
            entries.push_back({gems[i]->frame->name + " (normals)", "", &normalImages[i]});
        }
        if (!ContactSheet::write(entries,
                                 "Miravel frames at scale " + std::to_string(options.scale) + ": " +
                                     std::to_string(mainPages) + " main part(s)",
                                 options.contactSheet, error)) {
            return false;
        }
    }
    return true;
}

// Loads the list afresh and writes each generated file below `outDir`, passing `error` straight on
// to the calls that can fail.
bool SheetsBuilder::writeCatalogs(const std::string& framesFile, const std::string& outDir,
                                  std::string* error) {
    FrameList list;
    if (!list.load(framesFile, error)) {
        return false;
    }
    for (const auto& file : CatalogGenerator::generate(list)) {
        if (!tools::OutputFile::writeIfChanged(joinPath(outDir, file.path), file.text, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace sheets
