// The information page: which targets the opener is given (web addresses, documents of the game
// folder) and which are refused, and the page's polygon buttons handing their row's target over.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/io/FileManager.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/FileSystem.h"
#include "engine/screens/SpecialInformationScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SaveWorld.h"
#include "tests/support/ScreenWorld.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Scenes::SpecialInformationScene;

// The game folder is a subfolder of the temporary root, with outside.html beside it. The targets
// that climb out with ".." or through the link therefore end at a document that exists, so their
// refusal cannot be put down to a missing file.
TEST(InformationTargets, OnlyWebAddressesAndDocumentsOfTheGameAreOpened) {
    TestSupport::TempDir root;
    root.Write("game/Manual/manual.html", "<html></html>");
    root.Write("game/Manual/notes.TXT", "notes");
    root.Write("game/Module/gamedata.qmed", "data");
    root.Write("game/Module/FennaFenna", "");
    root.Write("outside.html", "<html></html>");
    // The link has a document's name and lies in the same folder as manual.html, which is
    // accepted. Refusing it takes a look at where the path really leads.
    fs::create_symlink(root.Path() / "outside.html", root.Path() / "game" / "Manual" / "link.html");
    const std::string game = (root.Path() / "game").string();
    // The expected value is a plain string, so it has to be resolved just as the result is.
    // Without canonical the test would fail wherever the temporary folder is itself reached
    // through a link.
    const std::string manual = fs::canonical(root.Path() / "game" / "Manual" / "manual.html").string();

    // An argument of nullopt means the target is refused. Otherwise it is the exact string the
    // opener is to receive.
    struct Case {
        const char* target;
        std::optional<std::string> argument;
    };
    // Web addresses come back unchanged, upper case included, while a document comes back as its
    // full resolved path with either kind of slash: "Manual\\manual.html" and "Manual/manual.html"
    // give the same string. The extension counts regardless of case, as notes.TXT shows.
    const Case cases[] = {
        {"https://fennafenna.example/", "https://fennafenna.example/"},
        {"http://fennafenna.example/a?b=c", "http://fennafenna.example/a?b=c"},
        {"HTTPS://FENNAFENNA.EXAMPLE/", "HTTPS://FENNAFENNA.EXAMPLE/"},
        {"Manual\\manual.html", manual},
        {"Manual/manual.html", manual},
        {"Manual/notes.TXT", fs::canonical(root.Path() / "game" / "Manual" / "notes.TXT").string()},
        {"", std::nullopt},
        {"https://", std::nullopt},
        {"https://a.example/ --help", std::nullopt},  // one word only
        {"ftp://fennafenna.example/", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"mailto:someone@example.com", std::nullopt},
        {"-h", std::nullopt},
        {"Module/gamedata.qmed", std::nullopt},  // the game's data, not a document
        {"Module/FennaFenna", std::nullopt},
        {"Manual", std::nullopt},  // a folder
        {"Manual/missing.html", std::nullopt},
        {"../outside.html", std::nullopt},
        {"Manual/../../outside.html", std::nullopt},
        {"Manual/link.html", std::nullopt},  // leads out of the game folder
        {"/etc/hostname", std::nullopt},
    };
    for (const Case& c : cases) {
        // The check sits on one line for the whole table, so the trace is what tells which target
        // failed.
        SCOPED_TRACE(c.target);
        EXPECT_EQ(SpecialInformationScene::OpenerArgument(c.target, game), c.argument);
    }
}

// Kept outside the fixture because RecordingOpener is a free function with no object to store
// into. It outlives a test, so SetUp has to empty it.
std::vector<std::string> g_opened;

// Notes the argument and reports success without starting a program, so the tests can tell what
// would have been opened and in what order.
bool RecordingOpener(const std::string& argument) {
    g_opened.push_back(argument);
    return true;
}

// Runs the page with its opener replaced by the recorder. A click travels through the polygon
// button to the page, which checks the target and calls the opener, and g_opened shows what came
// through.
class InformationPage : public TestSupport::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        g_opened.clear();
        // The opener is a static member shared by the whole process, so the previous one is saved
        // before it is overwritten and put back in TearDown. Otherwise later tests would still
        // call the recorder.
        m_opener = SpecialInformationScene::opener;
        SpecialInformationScene::opener = &RecordingOpener;
        Register<SpecialInformationScene>("SpecialInformationScene");
        PutLayout("SP_Information", {Button("web", 100, 100), Button("empty", 100, 200),
                                     Button("bad", 100, 300), Button("!_back", 500, 400)});
    }
    void TearDown() override {
        SpecialInformationScene::opener = m_opener;
        ScreenWorld::TearDown();
    }
    // Makes a rectangle of 40 by 20 from its top left corner, going clockwise: 100, 100 gives
    // (100,100), (140,100), (140,120), (100,120), so a click at (110,110) lands inside. The
    // strings go into the SQL unescaped and must not contain a single quote.
    static std::string Row(const std::string& name, const std::string& target, int x, int y) {
        return "INSERT INTO special_information (name, target, x1, y1, x2, y2, x3, y3, x4, y4) VALUES ('" +
               name + "', '" + target + "', " + std::to_string(x) + ", " + std::to_string(y) + ", " +
               std::to_string(x + 40) + ", " + std::to_string(y) + ", " + std::to_string(x + 40) + ", " +
               std::to_string(y + 20) + ", " + std::to_string(x) + ", " + std::to_string(y + 20) + ");";
    }
    SpecialInformationScene::Opener m_opener = nullptr;
};

TEST_F(InformationPage, ButtonsHandTheirTargetToTheOpener) {
    ExecuteOnGameDataBase(
        "DELETE FROM special_information;" + Row("web", "https://fennafenna.example/", 100, 100) +
        Row("web", "https://second.example/", 100, 100) + Row("empty", "", 100, 200) +
        Row("bad", "file:///etc/passwd", 100, 300) + Row("absent", "https://x.example/", 0, 0));
    // The capture has to begin before the page opens, because the row without a button is reported
    // by the time the first frame has run.
    TestSupport::LogCapture log;
    auto* page = dynamic_cast<SpecialInformationScene*>(Start("SpecialInformationScene"));
    Frame();
    ASSERT_NE(page, nullptr);
    // All five rows are kept, including the second "web" row and the one that has no button.
    EXPECT_EQ(page->links.size(), 5u);
    // The layout declares a plain button; finding a RegionButton under its name shows that the
    // page has put its polygon button there.
    EXPECT_NE(dynamic_cast<Controls::RegionButton*>(page->m_layout.FindPart("web")), nullptr);
    EXPECT_TRUE(log.Contains("absent")) << "a row without its button is said";

    Click(110, 110);
    EXPECT_EQ(g_opened, std::vector<std::string>{"https://fennafenna.example/"}) << "the first row's target";
    EXPECT_EQ(Current(), page) << "the page stays, the opener runs beside the game";

    Click(110, 210);
    EXPECT_EQ(g_opened.size(), 1u) << "an empty target opens nothing";

    // Clearing drops the message about "absent", so the count below covers this click alone.
    log.Clear();
    Click(110, 310);
    EXPECT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("file:///etc/passwd"));
}

TEST_F(InformationPage, ADocumentOfTheGameFolderIsOpenedByItsFullPath) {
    m_save->Dir().Write("game/Manual/manual.html", "<html></html>");
    ExecuteOnGameDataBase("DELETE FROM special_information;" + Row("web", "Manual\\manual.html", 100, 100));
    Start("SpecialInformationScene");
    Frame();
    Click(110, 110);
    // An assertion rather than an expectation, since the next line reads the first element.
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(fs::path(g_opened[0]), fs::canonical(m_save->Dir().Path() / "game" / "Manual" / "manual.html"));
}

}  // namespace
