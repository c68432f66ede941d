/*
 * Checks the parser of the frame list, a text format with bracketed sections and one frame per
 * line. Good text must fill the frames in file order and let them be picked by section. Bad text
 * must give an error that names the line, and leave the list empty. Loading from a file is tested
 * only for a path that does not exist.
 */
#include "tools/sheets/FrameList.h"

#include <gtest/gtest.h>

using sheets::FrameList;

TEST(FrameList, ParsesSectionsSizesAndOptions) {
    FrameList list;
    std::string error;
    ASSERT_TRUE(
        list.parse("# comment\n"
                   "[main]\n"
                   "grid/grid  400 420  grid/grid.svg   # trailing comment\n"
                   "button/cheat_progress 60 60 b.svg fixed\n"
                   "fame/crystal03 85 85 t.svg gem=03\n"
                   "\n"
                   "[crystal]\n"
                   "crystal/01/crystal 85 85 gems/gem01.svg facets=16\n"
                   "[splash]\nsplash 450 800 s.svg\n"
                   "[texture]\nmodalbackground 128 128 m.svg\n",
                   &error))
        << error;
    // Three main frames and one in each of the other sections; the indexes used below follow the
    // order of the text.
    ASSERT_EQ(list.frames().size(), 6u);
    const auto& grid = list.frames()[0];
    EXPECT_EQ(grid.name, "grid/grid");
    EXPECT_EQ(grid.width, 400);
    EXPECT_EQ(grid.height, 420);
    EXPECT_EQ(grid.source, "grid/grid.svg");
    EXPECT_FALSE(grid.fixed);
    EXPECT_TRUE(list.frames()[1].fixed);
    // The gem number is kept as text, so its leading zero survives.
    EXPECT_EQ(list.frames()[2].gem, "03");
    EXPECT_EQ(list.frames()[3].facets, 16);
    EXPECT_EQ(list.framesOf(FrameList::Sheet::Main).size(), 3u);
    EXPECT_EQ(list.framesOf(FrameList::Sheet::Crystal).size(), 1u);
    EXPECT_EQ(list.framesOf(FrameList::Sheet::Splash).front().name, "splash");
    EXPECT_EQ(list.framesOf(FrameList::Sheet::Texture).front().height, 128);
}

TEST(FrameList, RefusesMalformedLinesWithTheLineNumber) {
    struct Case {
        const char* text;
        const char* expect;
    };
    const Case cases[] = {
        {"a 1 1 a.svg\n", "line 1: frame before any section"},
        {"[main]\n[sprites]\n", "line 2: unknown section"},
        {"[main]\na 10 a.svg\n", "line 2: expected"},
        {"[main]\na ten 10 a.svg\n", "line 2: bad size"},
        {"[main]\na 0 10 a.svg\n", "line 2: bad size"},
        {"[main]\na 10 99999 a.svg\n", "line 2: bad size"},
        {"[main]\na 10 10 a.svg\na 10 10 b.svg\n", "line 3: duplicate frame"},
        {"[main]\na 10 10 a.svg shiny\n", "line 2: unknown option"},
        {"[main]\na 10 10 a.svg gem=13\n", "line 2: gem must be"},
        {"[main]\na 10 10 a.svg facets=-1\n", "line 2: bad facet count"},
        {"[main]\na 10 10 ../../etc/passwd\n", "line 2: source must stay"},
        {"[main]\nBad/Name 10 10 a.svg\n", "line 2: bad frame name"},
        {"[main]\na//b 10 10 a.svg\n", "line 2: bad frame name"},
        {"[main]\n1abc 10 10 a.svg\n", "line 2: bad frame name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FrameList list;
        std::string error;
        EXPECT_FALSE(list.parse(c.text, &error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        // Parsing is all or nothing: in the duplicate case the first frame was well formed, yet it
        // must not remain in the list.
        EXPECT_TRUE(list.frames().empty());
    }
}

TEST(FrameList, MissingFileIsAnError) {
    FrameList list;
    std::string error;
    EXPECT_FALSE(list.load("/nonexistent/frames.txt", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}
