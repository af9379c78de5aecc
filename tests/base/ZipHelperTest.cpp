/*
 * Packs folders and unpacks archives through ZipHelper and compares the resulting file trees.
 * Well-formed archives come from ZipHelper::CreateZip, while WriteRawArchive uses libzip directly
 * to build entries with names, link attributes and sizes that the unpacker has to refuse. A
 * refused entry makes UnzipFile return false and log an error, yet the acceptable entries around
 * it are still unpacked; only an archive with too many entries yields no files at all. The size,
 * count and depth limits are process-wide state, which SmallZipLimits swaps and puts back.
 */
#include "base/files/ZipHelper.h"
#include "platform/io/ZipArchive.h"
#include "platform/log/Log.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

// Flattens a folder into strings that can be compared as a set: a file sub/a.txt holding "x"
// becomes "sub/a.txt=x", a link l becomes "l->". Folders themselves are left out, so an empty or
// missing subfolder makes no difference to a comparison.
std::set<std::string> Tree(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = entry.path().lexically_relative(folder).generic_string();
        // Has to come before the regular file test, which follows links and would record a link to
        // a file as that file's content.
        if (entry.is_symlink()) {
            files.insert(name + "->");
        } else if (entry.is_regular_file()) {
            files.insert(name + "=" + testsupport::ReadFile(entry.path()));
        }
    }
    return files;
}

// One archive member; for a symlink, Data holds the path the link points to.
struct RawEntry {
    std::string Name;
    std::string Data;
    bool Symlink = false;
};

// Writes entries exactly as named, the way a hostile archive would.
void WriteRawArchive(const fs::path& path, const std::vector<RawEntry>& entries) {
    // The assertions in this helper only leave the helper; the calling test goes on after a
    // failure.
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const RawEntry& entry : entries) {
        // The final 0 leaves ownership of the buffer with the caller. libzip reads it as late as
        // zip_close, so the entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, entry.Data.data(), entry.Data.size(), 0);
        zip_int64_t index = zip_file_add(archive, entry.Name.c_str(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << entry.Name;
        if (entry.Symlink) {
            // Unix keeps the file mode in the upper 16 bits of the attributes: S_IFLNK | 0777 is
            // 0xA1FF, which becomes 0xA1FF0000 after the shift.
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
        }
    }
    ASSERT_EQ(zip_close(archive), 0);
}

}  // namespace

TEST(ZipHelperTest, FolderRoundTrip) {
    testsupport::TempDir dir;
    fs::path src = dir / "src";
    testsupport::WriteFile(src / "a.txt", "alpha");
    // A subfolder named like the root shows whether only the leading root is cut from the entry
    // names, and not each part called "src".
    testsupport::WriteFile(src / "src" / "nested.txt", "the root's name again");
    testsupport::WriteFile(src / "deep" / "er" / "b.bin", std::string(70000, 'b'));
    ASSERT_TRUE(ZipHelper::CreateZip(src.string(), (dir / "all.zip").string()));
    ASSERT_TRUE(ZipHelper::UnzipFile((dir / "all.zip").string(), (dir / "out").string()));
    EXPECT_EQ(Tree(dir / "out"), Tree(src));

    // This overload takes files and folders plus the parent that entry names are made relative to.
    // The folder "deep" is packed with everything below it, and nested.txt must be missing because
    // it was not listed.
    ASSERT_TRUE(ZipHelper::CreateZip({(src / "a.txt").string(), (src / "deep").string()}, src.string(),
                                     (dir / "some.zip").string()));
    // The target ends in a slash here and had none above; both forms must work.
    ASSERT_TRUE(ZipHelper::UnzipFile((dir / "some.zip").string(), (dir / "some").string() + "/"));
    EXPECT_EQ(Tree(dir / "some"),
              (std::set<std::string>{"a.txt=alpha", "deep/er/b.bin=" + std::string(70000, 'b')}));

    platform::LogCapture log;
    EXPECT_FALSE(ZipHelper::CreateZip({(dir / "all.zip").string()}, src.string(), (dir / "bad.zip").string()))
        << "an item outside the parent folder";
    EXPECT_FALSE(ZipHelper::UnzipFile((dir / "missing.zip").string(), (dir / "x").string()));
}

TEST(ZipHelperTest, HostileArchiveWritesNothingOutsideItsTarget) {
    testsupport::TempDir dir;
    // The target lies two levels deep so that names climbing out of it by one step, such as
    // "../escape.txt", would land in "nest", still inside the temporary folder where the listing
    // below finds them.
    fs::path target = dir / "nest" / "target";
    fs::path outside = dir / "outside";
    fs::create_directories(outside);
    fs::create_directories(target);
    fs::create_directory_symlink(outside, target / "planted");  // left behind by an earlier archive

    // The mix covers parent steps, absolute and drive names, backslashes, a link entry, and paths
    // through or onto a link that already exists. The first and last entries are harmless and show
    // that a refusal does not stop the unpacking.
    WriteRawArchive(dir / "hostile.zip", {
                                             {"good/ok.txt", "fine"},
                                             {"../escape.txt", "x"},
                                             {"good/../../escape2.txt", "x"},
                                             {"..", "x"},
                                             {(dir / "absolute.txt").string(), "x"},
                                             {"C:/drive.txt", "x"},
                                             {"c:drive2.txt", "x"},
                                             {"..\\backslash.txt", "x"},
                                             {"good\\..\\..\\backslash2.txt", "x"},
                                             {"link", (outside / "via-link.txt").string(), true},
                                             {"link/via-link.txt", "x"},
                                             {"planted/evil.txt", "x"},
                                             {"planted/sub/evil.txt", "x"},
                                             {"planted", "x"},
                                             {"last.txt", "still unpacked"},
                                         });
    platform::LogCapture log;
    EXPECT_FALSE(ZipHelper::UnzipFile((dir / "hostile.zip").string(), target.string()));

    EXPECT_TRUE(fs::is_empty(outside));
    std::set<std::string> everything;
    // The iterator lists links to folders but does not enter them, so "planted" appears once and
    // the folder it points to is checked separately.
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
        everything.insert(entry.path().lexically_relative(dir.Path()).generic_string());
    }
    // The refused link entry never became a link, so the later entry below its name stays inside.
    EXPECT_EQ(everything, (std::set<std::string>{"hostile.zip", "nest", "nest/target", "nest/target/good",
                                                 "nest/target/good/ok.txt", "nest/target/link",
                                                 "nest/target/link/via-link.txt", "nest/target/planted",
                                                 "nest/target/last.txt", "outside"}));
    EXPECT_FALSE(fs::is_symlink(target / "link"));
    EXPECT_EQ(testsupport::ReadFile(target / "good" / "ok.txt"), "fine");
    // The entry named just "planted" must not have replaced the existing link with a file.
    EXPECT_TRUE(fs::is_symlink(target / "planted"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "\"../escape.txt\""));
}

// Holds the archive limits at small values for one test.
class SmallZipLimits {
public:
    // The old limits are copied in the initializer list, before the body overwrites them through
    // the same reference.
    SmallZipLimits() : saved_(platform::ZipArchive::Limits()) {
        platform::ZipArchive::Limits() = {.MaxEntrySize = 1000, .MaxTotalSize = 3000, .MaxEntries = 8,
                                          .MaxDepth = 3};
    }
    // Restoring in the destructor also covers a test that returns early on a failed assertion.
    ~SmallZipLimits() { platform::ZipArchive::Limits() = saved_; }

private:
    platform::ZipLimits saved_;
};

TEST(ZipHelperTest, UnpackingStaysWithinTheLimits) {
    testsupport::TempDir dir;
    SmallZipLimits limits;
    const std::string nineHundred(900, 'n');
    struct Case {
        const char* Name;
        std::vector<RawEntry> Entries;
        std::set<std::string> Unpacked;
    };
    // Each case goes just past one limit. An entry of 1001 bytes exceeds 1000. Three entries of
    // 900 make 2700, a fourth would make 3600 and is refused, but "small" still fits with 2705 of
    // 3000. Three folders above a file are allowed, four are not. Nine entries exceed eight, and
    // then nothing is unpacked.
    const Case cases[] = {
        {"entry size", {{"big.bin", std::string(1001, 'b')}, {"ok.txt", "ok"}}, {"ok.txt=ok"}},
        {"total size",
         {{"1", nineHundred}, {"2", nineHundred}, {"3", nineHundred}, {"4", nineHundred}, {"5", "small"}},
         {"1=" + nineHundred, "2=" + nineHundred, "3=" + nineHundred, "5=small"}},
        {"depth", {{"a/b/c/ok.txt", "ok"}, {"a/b/c/d/deep.txt", "x"}, {"a/b/c/d/", ""}}, {"a/b/c/ok.txt=ok"}},
        {"entry count",
         {{"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", ""}, {"6", ""}, {"7", ""}, {"8", ""}, {"9", ""}},
         {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        fs::path archive = dir / (std::string(test.Name) + ".zip");
        fs::path target = dir / test.Name;
        WriteRawArchive(archive, test.Entries);
        platform::LogCapture log;
        EXPECT_FALSE(ZipHelper::UnzipFile(archive.string(), target.string()));
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Refused"));
        // The target may not exist when the whole archive was refused, and iterating a missing
        // folder would throw.
        EXPECT_EQ(fs::exists(target) ? Tree(target) : std::set<std::string>{}, test.Unpacked);
    }
}
