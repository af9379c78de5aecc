/*
 * Covers the file layer: path texts, sizes and checksums, reading, writing, copying, deleting,
 * object files and local bundles. Each fixture test works in its own temporary folder, and the
 * engine's data and resource folders are redirected into it, so packaged files are simply written
 * below resources/Packaged. Blocking calls are checked through their return value, the resulting
 * files and the captured log. The stepped forms of the same operations run as routines on a host
 * component, and there the frame on which a callback fires or a routine ends is part of what is
 * checked.
 */
#include "base/files/CryptUtils.h"
#include "base/files/FileHelper.h"
#include "base/files/Platform.h"
#include "base/files/SimpleBinarySerializer.h"
#include "base/files/SimpleJsonReader.h"
#include "base/files/SimpleJsonWriter.h"
#include "base/files/ZipHelper.h"
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/routine/Routines.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/TestSupport.h"

#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// Every file below folder as "relative/path=content".
std::set<std::string> Tree(const fs::path& folder) {
    // A set makes comparisons independent of the order in which the folder is listed. Empty
    // folders leave no trace in it, so tests check those separately.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.insert(entry.path().lexically_relative(folder).generic_string() + "=" + testsupport::ReadFile(entry.path()));
        }
    }
    return files;
}

// The engine's folders point into a fresh temporary folder, so no test touches a user's files.
class FileHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Paths::SetDataFolder(dir_ / "data");
        platform::Paths::SetResourceFolder(dir_ / "resources");
    }
    // The test framework builds a new fixture object for each test, so no files carry over from
    // one to the next.
    testsupport::TempDir dir_;
};

// The stepped forms run on a host component through the frame loop.
class FileHelperRoutineTest : public FileHelperTest {
protected:
    void SetUp() override {
        // The folders are redirected first, before any routine can read a path.
        FileHelperTest::SetUp();
        // Nodes and clock state are global, so leftovers of an earlier test are cleared before the
        // host is made.
        platform::SceneManager::Shutdown();
        platform::Time::Reset();
        platform::Time::SetFixedFrameDelta(1.0 / 60.0);
        host_ = platform::Node::Create("host")->AddComponent<platform::Component>();
    }
    void TearDown() override { platform::SceneManager::Shutdown(); }
    // The host takes over the routine and runs its first step before this returns, so work that
    // needs no waiting is already done when the handle arrives.
    platform::RoutineHandle Start(platform::Routine routine) {
        return host_->StartCoroutine(std::move(routine));
    }
    // Each RunFrame advances game time by the fixed 1/60 s set above.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            platform::Engine::RunFrame(0);
    }
    platform::Component* host_ = nullptr;
};

}  // namespace

TEST(FileHelperNames, CreateFileNamePadsButNeverCuts) {
    // The last argument is a minimum number of digits: 7 is padded to 007, while 12345 is longer
    // and stays whole.
    EXPECT_EQ(FileHelper::CreateFileName("shot_", 7, ".png", 3), "shot_007.png");
    EXPECT_EQ(FileHelper::CreateFileName("shot_", 12345, ".png", 3), "shot_12345.png");
    EXPECT_EQ(FileHelper::CreateFileName("shot_", 7, ".png", 0), "shot_7.png");
    // The zeros go between the sign and the digits, and the sign does not count towards the three.
    EXPECT_EQ(FileHelper::CreateFileName("n", -7, "", 3), "n-007");
}

TEST(FileHelperNames, PathTexts) {
    // The text is cut at its last dot, wherever that is. Here the only dot belongs to the folder,
    // so the file name is lost too.
    EXPECT_EQ(FileHelper::GetPathWithoutExtension("my.dir/file"), "my");
    EXPECT_EQ(FileHelper::GetPathWithoutExtension("a/b.tar.gz"), "a/b.tar");
    EXPECT_EQ(FileHelper::GetPathWithoutExtension("plain"), "plain");

    // The result is what follows the given folder name, with backslashes turned into slashes.
    EXPECT_EQ(FileHelper::AbsoluteToRelativePath("Assets", "C:\\game\\Assets\\a\\b.txt"), "a/b.txt");
    // The last occurrence of the folder decides, so the part between the two is dropped as well.
    EXPECT_EQ(FileHelper::AbsoluteToRelativePath("Assets", "/x/Assets/old/Assets/new.txt"), "new.txt");
    // Nothing follows the folder, so the result is empty; a path without the folder, as in the
    // next check, comes back unchanged.
    EXPECT_EQ(FileHelper::AbsoluteToRelativePath("Assets", "/x/Assets"), "");
    EXPECT_EQ(FileHelper::AbsoluteToRelativePath("Other", "/x/Assets/a"), "/x/Assets/a");

    EXPECT_TRUE(FileHelper::IsIgnoreFile("a/b.meta", {".meta"}));
    EXPECT_FALSE(FileHelper::IsIgnoreFile("a.meta/b", {".meta"})) << "the dot belongs to the folder";
    // Extensions are compared with case, and an empty ignore list ignores nothing.
    EXPECT_FALSE(FileHelper::IsIgnoreFile("b.META", {".meta"}));
    EXPECT_FALSE(FileHelper::IsIgnoreFile("b.meta", {}));
    // A trailing slash does not hide the folder's name. Only the last folder of the path is
    // compared, so a child of an ignored folder does not match by itself.
    EXPECT_TRUE(FileHelper::IsIgnoreFolder("/a/.svn/", {".svn"}));
    EXPECT_FALSE(FileHelper::IsIgnoreFolder("/a/.svn/b", {".svn"}));
}

TEST_F(FileHelperTest, SizesCountWholeKibibytesPerFile) {
    testsupport::WriteFile(dir_ / "two" / "a", std::string(1500, 'a'));
    testsupport::WriteFile(dir_ / "two" / "b", std::string(1500, 'b'));
    for (const char* name : {"x", "sub/y", "sub/deeper/z"})
        testsupport::WriteFile(dir_ / "three" / name, std::string(500, 'c'));
    // Each file is rounded down to whole KiB before adding: 1500 bytes count as 1, so two files
    // give 2. Three files of 500 bytes give 0, although their 1500 bytes together would make 1.
    EXPECT_EQ(FileHelper::GetAllFileSize((dir_ / "two").string()), 2);
    EXPECT_EQ(FileHelper::GetAllFileSize((dir_ / "three").string()), 0);
    EXPECT_EQ(FileHelper::GetAllFileSize((dir_ / "missing").string()), 0);
    // The size of a single file is given in bytes, not in KiB.
    EXPECT_EQ(FileHelper::GetFileSize((dir_ / "two" / "a").string()), 1500);
    EXPECT_EQ(FileHelper::GetFileSize((dir_ / "missing").string()), 0);

    testsupport::WriteFile(dir_ / "digits", "123456789");
    // This is the well-known CRC-32 check value for the digits 1 to 9.
    EXPECT_EQ(FileHelper::GetFileCrc((dir_ / "digits").string()), 0xCBF43926u);
    // A missing file yields 0, which is also the checksum of empty data, so 0 alone does not tell
    // the two apart.
    EXPECT_EQ(FileHelper::GetFileCrc((dir_ / "missing").string()), 0u);
    EXPECT_EQ(CryptUtils::CRC32({}), 0u);
    // The digest comes as upper-case hex, which matters to a caller comparing it as text.
    EXPECT_EQ(CryptUtils::Md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(CryptUtils::Md5FromFile((dir_ / "digits").string()), CryptUtils::Md5("123456789"));
}

TEST_F(FileHelperTest, ReadingTextFromPathsAndUrls) {
    LogCapture log;
    std::string missing = (dir_ / "nothing.txt").string();
    EXPECT_EQ(FileHelper::ReadFileAllText(missing), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "File not exist at: " + missing));

    // The first three bytes are the UTF-8 byte order mark, which reading strips. The next three
    // form one ordinary character and must stay.
    testsupport::WriteFile(dir_ / "bom.txt", "\xEF\xBB\xBF\xE5\x85\xB3 text");
    EXPECT_EQ(FileHelper::ReadFileAllText((dir_ / "bom.txt").string()), "\xE5\x85\xB3 text");
    EXPECT_EQ(FileHelper::ReadFileAllText("file://" + (dir_ / "bom.txt").string()), "\xE5\x85\xB3 text");
    log.Clear();
    // Nothing is expected to listen on this local port, so the connection is refused. That gives
    // an empty text and exactly one log line.
    EXPECT_EQ(FileHelper::ReadFileAllText("http://127.0.0.1:1/x.txt"), "");
    EXPECT_EQ(log.Lines().size(), 1u);

    // A real HTTP answer, read without yielding.
    testsupport::LoopbackHttpServer server;
    // The answers are given out in order, so the first request gets the text and the second one
    // the 404.
    server.Script({testsupport::LoopbackReply::Answer(200, "\xEF\xBB\xBFserved text"),
                   testsupport::LoopbackReply::Answer(404, "missing")});
    EXPECT_EQ(FileHelper::ReadFileAllText(server.BaseUrl() + "/x.txt"), "served text");
    log.Clear();
    // The body of an error answer is not handed over as text; the caller sees only the empty
    // string and the log.
    EXPECT_EQ(FileHelper::ReadFileAllText(server.BaseUrl() + "/gone.txt"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "404"));

    testsupport::WriteFile(dir_ / "resources" / "Packaged" / "settingasset.json", "{}");
    EXPECT_EQ(FileHelper::ReadStreamingAssetsFileAllText("settingasset.json"), "{}");
    EXPECT_EQ(Platform::STREAMING_ASSETS_PATH(), (dir_ / "resources" / "Packaged").string());
    // Asking for a writable folder also creates it, as the directory check below shows.
    EXPECT_EQ(FileHelper::GetWritableFolderPath("cache"), (dir_ / "data" / "cache").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "data" / "cache"));
}

TEST_F(FileHelperTest, PackagedPropertyListsAndTextures) {
    testsupport::WriteFile(dir_ / "resources" / "Packaged" / "d.plist",
          "<plist><dict><key>k</key><integer>3</integer></dict></plist>");
    testsupport::WriteFile(dir_ / "resources" / "Packaged" / "a.plist", "<plist><array><string>s</string></array></plist>");
    // Dictionaries and arrays have separate readers, and each refuses a list whose root is of the
    // other kind.
    std::optional<platform::PropertyListValue> dict = FileHelper::ReadStreamingAssetsPlist("d.plist");
    ASSERT_TRUE(dict);
    EXPECT_EQ(*dict->Find("k")->As<std::int64_t>(), 3);
    EXPECT_TRUE(FileHelper::ReadStreamingAssetsPlistArray("a.plist"));
    LogCapture log;
    EXPECT_FALSE(FileHelper::ReadStreamingAssetsPlist("a.plist")) << "an array is not a dictionary";
    EXPECT_FALSE(FileHelper::ReadStreamingAssetsPlistArray("d.plist"));
    // One line for each of the two refusals; the successful reads happened before the capture
    // began.
    EXPECT_EQ(log.Lines().size(), 2u);

    // A 1 x 1 binary PPM: textures are read through URLs only.
    testsupport::WriteFile(dir_ / "resources" / "Packaged" / "p.ppm", std::string("P6 1 1 255\n\x10\x20\x30", 14));
    // The packaged reader passes a plain path, which gives no picture; the same file read through
    // a file URL works.
    EXPECT_FALSE(FileHelper::ReadStreamingAssetsTexture("p.ppm"));
    std::optional<platform::Picture> image =
        FileHelper::ReadTexture("file://" + (dir_ / "resources" / "Packaged" / "p.ppm").string());
    ASSERT_TRUE(image);
    // The format stores no alpha, so the decoder fills in 0xFF, fully opaque.
    EXPECT_EQ(image->Pixels, (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0xFF}));
}

TEST_F(FileHelperTest, WritingAndCopyingFiles) {
    std::string deep = (dir_ / "a" / "b" / "c.bin").string();
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4};
    // The last argument is how many bytes to write, here 2 of the 4. The missing folders a and b
    // are created on the way.
    ASSERT_TRUE(FileHelper::WriteBytesToFile(deep, bytes, 2));
    EXPECT_EQ(testsupport::ReadFile(deep), std::string("\x01\x02", 2));
    LogCapture log;
    EXPECT_FALSE(FileHelper::WriteBytesToFile(deep, bytes, 9)) << "more bytes than given";
    EXPECT_EQ(testsupport::ReadFile(deep), std::string("\x01\x02", 2)) << "a refused write leaves the file alone";
    // A count of zero is valid and truncates the file to nothing.
    EXPECT_TRUE(FileHelper::WriteBytesToFile(deep, bytes, 0));
    EXPECT_EQ(testsupport::ReadFile(deep), "");
    // Unlike WriteBytesToFile, this one does not create the missing parent folder and fails.
    EXPECT_FALSE(FileHelper::CreateAssetbundleFile((dir_ / "no" / "folder.ab").string(), bytes, 4));

    std::string src = (dir_ / "src.txt").string();
    std::string dest = (dir_ / "x" / "dest.txt").string();
    // The source does not exist yet, so the copy fails even with overwriting allowed.
    EXPECT_FALSE(FileHelper::CopyFile(src, dest, true));
    ASSERT_TRUE(FileHelper::WriteTextToFile(src, "new"));
    // Without overwriting, a copy to a new place still succeeds and creates the folder x.
    EXPECT_TRUE(FileHelper::CopyFile(src, dest, false));
    testsupport::WriteFile(dest, "old");
    EXPECT_FALSE(FileHelper::CopyFile(src, dest, false));
    EXPECT_EQ(testsupport::ReadFile(dest), "old");
    EXPECT_TRUE(FileHelper::CopyFile(src, dest, true));
    EXPECT_EQ(testsupport::ReadFile(dest), "new");

    // Deleting a file that is not there is reported as false, so the result tells whether
    // something was removed.
    EXPECT_FALSE(FileHelper::DeleteFiles((dir_ / "x").string(), "gone.txt"));
    EXPECT_TRUE(FileHelper::DeleteFiles((dir_ / "x").string(), "dest.txt"));
    EXPECT_FALSE(fs::exists(dest));
    FileHelper::DeleteFile((dir_ / "").string(), "src.txt");
    EXPECT_FALSE(fs::exists(src));
}

TEST_F(FileHelperTest, CopyingPackagedFilesNamesTheFileUrl) {
    testsupport::WriteFile(dir_ / "packaged.txt", "payload");
    std::string dest = (dir_ / "out" / "copy.txt").string();
    // The source is a plain path; the call builds the file URL itself, which is why a URL appears
    // in the error text below.
    EXPECT_TRUE(FileHelper::SyncCopyStreamingAssetsToFile((dir_ / "packaged.txt").string(), dest));
    EXPECT_EQ(testsupport::ReadFile(dest), "payload");

    LogCapture log;
    std::string missing = (dir_ / "x").string();  // absolute, so the URL has four slashes in a row
    EXPECT_FALSE(FileHelper::SyncCopyStreamingAssetsToFile(missing, dest));
    // The message names the URL, the source and the target, so a failed copy can be traced from
    // the log alone.
    EXPECT_TRUE(log.Contains(LogLevel::Error, ":file:///" + missing + " src:" + missing + " dest:" + dest));
    EXPECT_EQ(testsupport::ReadFile(dest), "payload") << "a failed copy leaves dest alone";
    EXPECT_FALSE(FileHelper::SyncCopyStreamingAssetsToFile("http://127.0.0.1:1/a", dest));
}

TEST_F(FileHelperTest, DirectoryCopyRules) {
    fs::path src = dir_ / "src";
    testsupport::WriteFile(src / "a.txt", "a");
    testsupport::WriteFile(src / "a.meta", "skip");
    testsupport::WriteFile(src / "keep.txt", "from src");
    testsupport::WriteFile(src / "sub" / "b.txt", "b");
    testsupport::WriteFile(src / ".svn" / "entries", "skip");
    fs::create_directory_symlink(src, src / "loop");  // a link back up must not recurse forever
    fs::permissions(src, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    fs::path dest = dir_ / "dest";
    // With overwriting off this file must keep its content, and since it is not written it must
    // not be reported to the callback either.
    testsupport::WriteFile(dest / "keep.txt", "already there");

    std::vector<std::string> notified;
    auto notify = [&notified](const std::string& target) { notified.push_back(target); };
    EXPECT_TRUE(FileHelper::CopyDirectoryAllChildren(src.string(), dest.string(), {".meta"}, {".svn"}, false,
                                                     notify));
    EXPECT_EQ(Tree(dest), (std::set<std::string>{"a.txt=a", "keep.txt=already there", "sub/b.txt=b"}));
    // Targets are reported as dest plus a slash and the relative path, once for each file actually
    // copied.
    EXPECT_EQ(notified, (std::vector<std::string>{dest.string() + "/a.txt", dest.string() + "/sub/b.txt"}));
    // A folder created by the copy takes over the permissions of its source folder.
    EXPECT_EQ(fs::status(dest / "sub").permissions(), fs::status(src / "sub").permissions());

    EXPECT_TRUE(
        FileHelper::CopyDirectoryAllChildren(src.string(), dest.string() + "/", {".meta"}, {".svn"}, true));
    EXPECT_EQ(testsupport::ReadFile(dest / "keep.txt"), "from src");
    // When the source itself is an ignored folder, the call succeeds without doing anything, and
    // dest is not even created.
    EXPECT_TRUE(FileHelper::CopyDirectoryAllChildren((src / ".svn").string(), (dir_ / "none").string(), {},
                                                     {".svn"}, true));
    EXPECT_FALSE(fs::exists(dir_ / "none"));

    LogCapture log;
    EXPECT_FALSE(
        FileHelper::CopyDirectoryAllChildren(src.string(), (src / "sub" / "copy").string(), {}, {}, true));
    EXPECT_FALSE(fs::exists(src / "sub" / "copy"));
}

TEST_F(FileHelperTest, FlatteningCopyStartsOnAnEmptyFolder) {
    fs::path src = dir_ / "src";
    testsupport::WriteFile(src / "top.png", "t");
    testsupport::WriteFile(src / "a" / "b" / "c.png", "c");
    testsupport::WriteFile(src / "a" / "skip.meta", "m");
    // A file's folders become part of its name, joined by underscores: a/b/c.png turns into
    // a_b_c.png.
    const std::set<std::string> flat = {"a_b_c.png=c", "top.png=t"};

    fs::path busy = dir_ / "busy";
    testsupport::WriteFile(busy / "old.png", "old");
    testsupport::WriteFile(busy / "folder" / "older.png", "older");
    EXPECT_TRUE(FileHelper::CopyDirectoryToFlatFolder(src.string(), busy.string(), {".meta"}));
    // The earlier contents are gone completely, so the result does not depend on what dest held
    // before.
    EXPECT_EQ(Tree(busy), flat);
    EXPECT_FALSE(fs::exists(busy / "folder"));

    fs::path onlyFolder = dir_ / "onlyFolder";  // no file, yet not empty
    fs::create_directories(onlyFolder / "nested" / "deeper");
    EXPECT_TRUE(FileHelper::CopyDirectoryToFlatFolder(src.string(), onlyFolder.string(), {".meta"}));
    EXPECT_EQ(Tree(onlyFolder), flat);
    EXPECT_FALSE(fs::exists(onlyFolder / "nested"));

    fs::path empty = dir_ / "empty";
    fs::create_directories(empty);
    // A mode of its own lets the check below notice if the folder were replaced by a new one.
    fs::permissions(empty, fs::perms::owner_all);
    struct stat before {};
    ASSERT_EQ(stat(empty.c_str(), &before), 0);
    EXPECT_TRUE(FileHelper::CopyDirectoryToFlatFolder(src.string(), empty.string(), {".meta"}));
    struct stat after {};
    ASSERT_EQ(stat(empty.c_str(), &after), 0);
    // The same inode means the folder was not deleted and made again. A new folder could by chance
    // get the old number, so the mode is compared too.
    EXPECT_EQ(before.st_ino, after.st_ino) << "an empty dest folder is kept as it is";
    EXPECT_EQ(fs::status(empty).permissions(), fs::perms::owner_all);
    EXPECT_EQ(Tree(empty), flat);

    LogCapture log;
    EXPECT_TRUE(FileHelper::CopyDirectoryToFlatFolder(src.string(), (dir_ / "new").string(), {}));
    // Each copied file is logged as a source and target pair on separate lines.
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             (src / "top.png").string() + "\n=>\n" + (dir_ / "new").string() + "/top.png"));
    // Emptying a dest that holds the source would destroy it.
    EXPECT_FALSE(FileHelper::CopyDirectoryToFlatFolder((src / "a").string(), src.string(), {}));
    // The reverse nesting, a dest inside the source, is refused as well, and the file checked next
    // shows that neither attempt removed anything.
    EXPECT_FALSE(FileHelper::CopyDirectoryToFlatFolder(src.string(), (src / "a").string(), {}));
    EXPECT_EQ(testsupport::ReadFile(src / "a" / "b" / "c.png"), "c");
    EXPECT_FALSE(
        FileHelper::CopyDirectoryToFlatFolder((dir_ / "missing").string(), (dir_ / "out").string(), {}));
}

TEST_F(FileHelperTest, DeleteAllChildKeepsFilteredEntriesAndNeverFollowsLinks) {
    fs::path folder = dir_ / "folder";
    testsupport::WriteFile(folder / "plain.txt", "x");
    testsupport::WriteFile(folder / ".hidden", "x");
    testsupport::WriteFile(folder / "sub" / "inner.txt", "x");
    testsupport::WriteFile(dir_ / "outside" / "precious.txt", "keep");
    // Deleting through this link would empty a folder that lies outside the one being cleaned.
    fs::create_directory_symlink(dir_ / "outside", folder / "link");

    // The second argument names the kind of entry to keep. A leading dot counts as hidden, so only
    // .hidden stays, while the link itself is removed and its target left alone.
    FileHelper::DeleteAllChild(folder.string(), FileAttributes::Hidden);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{".hidden"}));
    EXPECT_EQ(testsupport::ReadFile(dir_ / "outside" / "precious.txt"), "keep");

    // The first pass removed the sub folder, so it is built again for the second one.
    testsupport::WriteFile(folder / "sub" / "inner.txt", "x");
    testsupport::WriteFile(folder / "file.txt", "x");
    // Keeping directories spares the whole subtree: the file inside sub survives although it is no
    // directory itself.
    FileHelper::DeleteAllChild(folder.string(), FileAttributes::Directory);
    EXPECT_TRUE(fs::exists(folder / "sub" / "inner.txt"));
    EXPECT_FALSE(fs::exists(folder / "file.txt"));
}

namespace {
// The object for the round trips, with a number, a text and a list so that different kinds of
// value are covered.
struct Progress {
    int Level = 0;
    std::string Name;
    std::vector<int> Stars;
    // Compares the members one by one, so a field lost on the way makes a round trip fail.
    bool operator==(const Progress&) const = default;
};
// Generates both conversion functions. They must stand in the same namespace as the type, because
// the library finds them through argument-dependent lookup. Reading requires each listed key to be
// present.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Progress, Level, Name, Stars)
struct Other {
    // Shares this field with Progress, so a reader that went by field names alone would accept the
    // wrong file.
    int Level = 0;
};
// Only ever read, so only the reading half (clang flags an unused writer).
void from_json(const nlohmann::json& json, Other& other) { json.at("Level").get_to(other.Level); }
}  // namespace

TEST_F(FileHelperTest, JsonAndBinaryObjectFilesRoundTripAndFailSoftly) {
    // The name is a multi-byte UTF-8 character, so text encoding is covered by both formats.
    const Progress progress{12, "\xE5\x85\xB3", {3, 2}};
    std::string json = (dir_ / "saves" / "p.json").string();
    ASSERT_TRUE(SimpleJsonWriter::WriteToFile(progress, json));
    // The file must start directly with the JSON text, without a byte order mark.
    EXPECT_FALSE(testsupport::ReadFile(json).starts_with("\xEF\xBB\xBF"));
    EXPECT_EQ(SimpleJsonReader::ReadFromFile<Progress>(json), progress);

    LogCapture log;
    EXPECT_FALSE(SimpleJsonReader::ReadFromString<Progress>(""));
    EXPECT_FALSE(SimpleJsonReader::ReadFromFile<Progress>((dir_ / "missing.json").string()));
    EXPECT_TRUE(log.Lines().empty()) << "empty and missing are not errors";
    // Reading into an existing object must be all or nothing. The two inputs fail differently, one
    // by being cut off and one by a wrong type, and neither may change the object.
    Progress kept{1, "kept", {}};
    EXPECT_FALSE(SimpleJsonReader::ReadFromString(kept, "{\"Level\": "));
    EXPECT_FALSE(SimpleJsonReader::ReadFromString(kept, "{\"Level\": \"twelve\"}"));
    EXPECT_EQ(kept.Name, "kept");
    EXPECT_EQ(log.Lines().size(), 2u);
    std::string text;
    // A lone 0xFF byte cannot be part of UTF-8 text, so it has no JSON form; the writer reports
    // false and lets no exception out.
    EXPECT_FALSE(SimpleJsonWriter::WriteToString(std::string("\xFF"), text)) << "not UTF-8";

    std::string binary = (dir_ / "saves" / "p.bin").string();
    ASSERT_TRUE(SimpleBinarySerializer::WriteToFileByte(progress, binary));
    EXPECT_EQ(SimpleBinarySerializer::ReadFromFileByte<Progress>(binary, true), progress);
    log.Clear();
    // The file itself is intact, so the refusal comes from the type asked for, not from damage.
    EXPECT_FALSE(SimpleBinarySerializer::ReadFromFileByte<Other>(binary, true))
        << "another type reads as none";
    EXPECT_EQ(log.Lines().size(), 1u);
    std::string bytes = testsupport::ReadFile(binary);
    // Cutting off the last three bytes imitates a file whose writing was interrupted.
    testsupport::WriteFile(binary, bytes.substr(0, bytes.size() - 3));
    log.Clear();
    // With false as the last argument the failure leaves no log line, whereas the failed read with
    // true above logged one.
    EXPECT_FALSE(SimpleBinarySerializer::ReadFromFileByte<Progress>(binary, false));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FileHelperRoutineTest, SteppedTextReadsWaitAFrameAndNeverCallBackForAMissingFile) {
    testsupport::WriteFile(dir_ / "a.txt", "\xEF\xBB\xBFtext");
    std::vector<std::string> texts;
    auto record = [&](const std::string& text) { texts.push_back(text); };
    // This overload returns a routine and hands the text to the callback, where the blocking form
    // returns it.
    Start(FileHelper::ReadFileAllText((dir_ / "a.txt").string(), record));
    EXPECT_TRUE(texts.empty()) << "a file is handed over one frame later";
    Frames(1);
    EXPECT_EQ(texts, (std::vector<std::string>{"text"}));

    Start(FileHelper::ReadFileAllText("file://" + (dir_ / "a.txt").string(), record));
    Frames(1);
    EXPECT_EQ(texts.back(), "text");

    LogCapture log;
    std::string missing = (dir_ / "missing.txt").string();
    // The routine ends in its first step without calling back, so a caller waiting for the text
    // must watch the handle or the log instead.
    platform::RoutineHandle ended = Start(FileHelper::ReadFileAllText(missing, record));
    EXPECT_FALSE(platform::Routines::IsRunning(ended));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "File not exist at: " + missing));
    // A failing URL behaves differently from a missing file: the callback does run, with an empty
    // text.
    Start(FileHelper::ReadFileAllText("http://127.0.0.1:1/x", record));
    // The connection attempt takes real time, so the loop waits for the third text but gives up
    // after 600 frames and cannot hang.
    for (int frame = 0; frame < 600 && texts.size() < 3; ++frame) Frames(1);  // the refusal takes a few polls
    EXPECT_EQ(texts, (std::vector<std::string>{"text", "text", ""})) << "a failed URL hands over \"\"";

    testsupport::WriteFile(dir_ / "resources" / "Packaged" / "s.json", "{}");
    Start(FileHelper::ReadStreamingAssetsFileAllText("s.json", record));
    Frames(1);
    EXPECT_EQ(texts.back(), "{}");
}

TEST_F(FileHelperRoutineTest, SteppedTextureReadsAnswerPlainPathsWithNothingAtOnce) {
    testsupport::WriteFile(dir_ / "p.ppm", std::string("P6 1 1 255\n\x10\x20\x30", 14));
    std::vector<bool> answers;
    auto record = [&](std::optional<platform::Picture> picture) { answers.push_back(picture.has_value()); };
    // A plain path is answered with no picture inside Start, before any frame has run, although
    // the file exists.
    Start(FileHelper::ReadTexture((dir_ / "p.ppm").string(), record));
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    // Through a URL the same file loads, and the callback comes with the next frame.
    Start(FileHelper::ReadTexture("file://" + (dir_ / "p.ppm").string(), record));
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(FileHelperRoutineTest, SteppedPackagedCopyWritesThenEndsOneFrameLater) {
    testsupport::WriteFile(dir_ / "packaged.txt", "payload");
    std::string dest = (dir_ / "out" / "copy.txt").string();
    platform::RoutineHandle copy =
        Start(FileHelper::CopyStreamingAssetsToFile((dir_ / "packaged.txt").string(), dest));
    Frames(1);
    EXPECT_EQ(testsupport::ReadFile(dest), "payload");
    // The file is complete one frame before the routine ends, so code waiting for the routine to
    // end finds it written.
    EXPECT_TRUE(platform::Routines::IsRunning(copy));
    Frames(1);
    EXPECT_FALSE(platform::Routines::IsRunning(copy));

    LogCapture log;
    std::string missing = (dir_ / "x").string();  // absolute: four slashes in a row
    Start(FileHelper::CopyStreamingAssetsToFile(missing, dest));
    Frames(1);
    // The stepped form spreads the URL, source and target over separate lines, so its message
    // differs from that of the blocking copy.
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "\nurl:file:///" + missing + "\nsrc :" + missing + "\ndest:" + dest));
    // As with the blocking form, a failed copy keeps the earlier content of dest.
    EXPECT_EQ(testsupport::ReadFile(dest), "payload");
}

TEST_F(FileHelperRoutineTest, LocalBundleInstantiatesItsMainObject) {
    // A bundle here is a zip archive holding a JSON description of a node and its children.
    testsupport::WriteFile(dir_ / "bundle" / "Coin.json", R"({"name": "Coin", "children": [{"name": "Shine"}]})");
    fs::create_directories(dir_ / "levels");
    ASSERT_TRUE(ZipHelper::CreateZip((dir_ / "bundle").string(), (dir_ / "levels" / "coin.zip").string()));
    Start(FileHelper::LoadAssetbundleFromLocal((dir_ / "levels").string(), "coin.zip"));
    // The routine needs frames to load the archive and build the nodes, so the search comes only
    // after two of them.
    Frames(2);
    platform::Node* coin = platform::SceneManager::Find("Coin");
    // The lookup uses the name Coin from the JSON text, not the archive's file name, and the stop
    // on null protects the dereference below.
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->Find("Shine"), nullptr);

    LogCapture log;
    // Plain text under a zip name makes opening the archive fail, which must end in a log entry
    // and not in a crash.
    testsupport::WriteFile(dir_ / "levels" / "broken.zip", "not an archive");
    Start(FileHelper::LoadAssetbundleFromLocal((dir_ / "levels").string(), "broken.zip"));
    Frames(2);
    EXPECT_FALSE(log.Lines().empty()) << "a damaged bundle is logged, not instantiated";
}
