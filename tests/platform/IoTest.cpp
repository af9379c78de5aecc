/*
 * Checks the file and data format helpers, each with a round trip or known answer and then with
 * input that must be refused. Refusal shows as an empty optional, false or empty result, often
 * with a reason in an error string or the log, and not as an exception. Files are written below a
 * TempDir by the shared helpers, and random content is seeded. The binary object tests also use
 * Crc32 to build frames whose checksum is right but whose payload is not.
 */
#include "platform/io/BinaryObject.h"
#include "platform/io/ConfinedFolder.h"
#include "platform/io/Crc32.h"
#include "platform/io/JsonParser.h"
#include "platform/io/MappedFile.h"
#include "platform/io/Md5.h"
#include "platform/io/Picture.h"
#include "platform/io/PropertyList.h"
#include "platform/io/ZipArchive.h"
#include "platform/log/Log.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <random>

using namespace platform;
using testsupport::TempDir;

namespace {

// Takes exactly the characters of the view, with no terminating zero, so sizes and digests match
// the text.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Creates missing parent folders first. The stream is a temporary that closes at the end of the
// statement, so the bytes are on disk before a test reads them back.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The same seed gives the same bytes in every run, so a failure can be repeated. Only the low
// eight bits of each draw are kept.
std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

}  // namespace

TEST(Digest, Md5KnownVectorsWholeStreamedAndFromFile) {
    // The empty text must stay first: its digest is also what a reset hasher is compared with
    // below.
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const auto& [text, hex] : vectors) {
        EXPECT_EQ(Md5::Hex(text), hex) << text;
        Md5 streamed;
        // One byte per update makes the hasher gather its blocks itself, the opposite extreme of
        // the single call above.
        for (char c : text)
            streamed.Update(std::string_view(&c, 1));
        EXPECT_EQ(streamed.FinishHex(), hex) << text;
        // The first FinishHex reset the state, so this second call digests nothing and yields the
        // value for empty text.
        EXPECT_EQ(streamed.FinishHex(), vectors[0].second) << "a finished digest starts over";
    }
    TempDir dir;
    std::vector<std::uint8_t> big = RandomBytes(3 << 20, 1);  // several read chunks
    WriteFile(dir / "big.bin", big);
    EXPECT_EQ(Md5::HexOfFile(dir / "big.bin"), Md5::Hex(big));
    EXPECT_FALSE(Md5::HexOfFile(dir / "missing"));
    EXPECT_FALSE(Md5::HexOfFile(dir.Path())) << "a folder is not a file";
}

TEST(Digest, Crc32CheckValueEmptyAndStreamed) {
    EXPECT_EQ(Crc32::Of("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32::Of(""), 0u);
    // Splitting the nine digits into four and five must give the same value as one call, so the
    // running state has to carry over between updates.
    Crc32 streamed;
    streamed.Update(Bytes("1234"));
    streamed.Update(Bytes("56789"));
    EXPECT_EQ(streamed.Value(), 0xCBF43926u);
    TempDir dir;
    WriteFile(dir / "digits", Bytes("123456789"));
    EXPECT_EQ(Crc32::OfFile(dir / "digits"), 0xCBF43926u);
    EXPECT_FALSE(Crc32::OfFile(dir / "missing"));
}

TEST(ZipArchiveTest, RoundTripsAFolderTreeInChunks) {
    TempDir dir;
    // Covers a small file, an empty one, random data that hardly compresses, nested folders, and a
    // long run of one letter that compresses very well.
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
        {"a.txt", Bytes("hello")},
        {"empty", {}},
        {"sub/deeper/b.bin", RandomBytes(100000, 2)},
        {"sub/c.txt", std::vector<std::uint8_t>(50000, 'c')},
    };
    std::vector<ZipSource> sources;
    for (const auto& [name, bytes] : files) {
        WriteFile(dir / "src" / name, bytes);
        sources.push_back({name, dir / "src" / name});
    }
    ASSERT_TRUE(ZipArchive::Create(dir / "out.zip", sources));

    std::optional<ZipArchive> archive = ZipArchive::Open(dir / "out.zip");
    ASSERT_TRUE(archive);
    ASSERT_EQ(archive->EntryCount(), files.size());
    // Entries come back in the order in which the sources were given, so one index serves both
    // lists.
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::optional<ZipEntryInfo> entry = archive->Entry(i);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->Name, files[i].first);
        EXPECT_EQ(entry->Size, files[i].second.size());
        EXPECT_FALSE(entry->IsDirectory);
        EXPECT_FALSE(entry->IsSymlink);
        std::vector<std::uint8_t> read;
        std::size_t largest = 0;
        // Returning true asks for the next chunk. The 100000 byte file needs at least 49 chunks of
        // 2048, so reading it really exercises the joining of pieces.
        EXPECT_TRUE(archive->ReadEntry(i, 2048, [&](std::span<const std::uint8_t> chunk) {
            largest = std::max(largest, chunk.size());
            read.insert(read.end(), chunk.begin(), chunk.end());
            return true;
        }));
        EXPECT_EQ(read, files[i].second) << files[i].first;
        EXPECT_LE(largest, 2048u);
    }
    // The index just past the last entry gives an empty optional.
    EXPECT_FALSE(archive->Entry(files.size()));
}

TEST(ZipArchiveTest, DamagedDataAndMissingInputsFailWithALog) {
    TempDir dir;
    WriteFile(dir / "data", std::vector<std::uint8_t>(4096, 'x'));
    ASSERT_TRUE(ZipArchive::Create(dir / "a.zip", {{"data", dir / "data"}}));
    // Flip a byte of the compressed data, just behind the local header (30 bytes + the name).
    std::fstream zip(dir / "a.zip", std::ios::in | std::ios::out | std::ios::binary);
    // The name "data" has 4 bytes, so 30 + 4 is where the compressed bytes begin; 2 more lands
    // inside them, at offset 36.
    zip.seekp(30 + 4 + 2);
    zip.put('\x55');
    // The change has to reach the disk before the archive is opened again.
    zip.close();

    LogCapture log;
    std::optional<ZipArchive> archive = ZipArchive::Open(dir / "a.zip");
    // Opening still works because the damage sits in the entry's data and not in the archive's
    // directory; it only comes to light when the entry is read.
    ASSERT_TRUE(archive);
    EXPECT_FALSE(archive->ReadEntry(0, 2048, [](auto) { return true; }));
    EXPECT_FALSE(ZipArchive::Open(dir / "missing.zip"));
    WriteFile(dir / "not.zip", Bytes("plain text, not an archive"));
    EXPECT_FALSE(ZipArchive::Open(dir / "not.zip"));
    EXPECT_FALSE(ZipArchive::Create(dir / "b.zip", {{"gone", dir / "gone"}}));
    // A failed Create must not leave a partial archive behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "b.zip"));
    // Four calls above fail after the capture starts: one read, two opens and one create. Each
    // must leave at least a line.
    EXPECT_GE(log.Lines().size(), 4u);
}

TEST(MappedFileTest, SeesTheWholeFileSurvivesAMoveAndRefusesWhatCannotBeMapped) {
    TempDir dir;
    const std::vector<std::uint8_t> bytes = RandomBytes(100'000, 7);
    WriteFile(dir.Path() / "font.ttf", bytes);
    std::optional<MappedFile> mapped = MappedFile::Open(dir.Path() / "font.ttf");
    ASSERT_TRUE(mapped);
    // Moving hands over the mapping. Resetting the old owner right after, and only then comparing
    // the bytes, shows that there is a single owner left to unmap it.
    MappedFile moved = std::move(*mapped);
    mapped.reset();  // the moved-from view must not unmap what the new owner holds
    EXPECT_TRUE(std::ranges::equal(moved.Bytes(), bytes));

    // A mapping of length zero is not possible, so an empty file is refused just like a missing
    // one or a folder.
    WriteFile(dir.Path() / "empty", {});
    EXPECT_FALSE(MappedFile::Open(dir.Path() / "empty"));
    EXPECT_FALSE(MappedFile::Open(dir.Path() / "missing"));
    EXPECT_FALSE(MappedFile::Open(dir.Path()));
}

TEST(ConfinedFolderTest, NeverLeavesItsRoot) {
    TempDir dir;
    // A sibling of the root that every escape below would write into or pass through; it has to be
    // empty at the end.
    std::filesystem::create_directories(dir / "outside");
    std::filesystem::create_directories(dir / "root");
    std::filesystem::create_directory_symlink(dir / "outside", dir / "root" / "link");
    // The link's target does not exist. Creating a file through it would make "victim" outside the
    // root, which the emptiness check would notice.
    std::filesystem::create_symlink(dir / "outside" / "victim", dir / "root" / "file-link");
    // A FIFO with no reader would block a plain open for good.
    ASSERT_EQ(mkfifo((dir / "root" / "pipe").c_str(), 0644), 0);
    LogCapture log;
    std::optional<ConfinedFolder> root = ConfinedFolder::Open(dir / "root");
    ASSERT_TRUE(root);
    // The names try parent steps, a parent step hidden behind a subfolder, a linked folder at two
    // depths, a linked file, an empty name and a pipe. "a/../../escape" enters a, returns to the
    // root and then climbs above it.
    for (std::string_view name :
         {"../escape", "a/../../escape", "link/escape", "link/x/escape", "file-link", "", "pipe"}) {
        EXPECT_FALSE(root->CreateFile(name)) << name;
    }
    EXPECT_FALSE(root->CreateDirectories("link/x"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "outside"));

    // Single dots and doubled slashes are dropped, and the missing folders a and b are made on the
    // way.
    std::optional<ConfinedFolder::File> file = root->CreateFile("a/./b//c.txt");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->Write(Bytes("ok")));
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(std::filesystem::file_size(dir / "root" / "a" / "b" / "c.txt"), 2u);
}

TEST(JsonParserTest, MalformedTextGivesTheReasonAndOrderedKeepsMemberOrder) {
    std::string error;
    EXPECT_FALSE(JsonParser::Parse("{\"a\": 1,", &error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    std::optional<OrderedJson> ordered = JsonParser::ParseOrdered(R"({"z":1,"a":2})");
    ASSERT_TRUE(ordered);
    EXPECT_EQ(ordered->dump(), R"({"z":1,"a":2})");
    // The plain type sorts its members by key, so the same text comes out with "a" first; only
    // ParseOrdered keeps the written order.
    EXPECT_EQ(JsonParser::Parse(R"({"z":1,"a":2})")->dump(), R"({"a":2,"z":1})");
}

TEST(JsonParserTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // Puts inner between depth opening and as many closing brackets: depth 2 with no inner text
    // gives "[[]]".
    auto nested = [](std::size_t depth, const std::string& inner = "") {
        return std::string(depth, '[') + inner + std::string(depth, ']');
    };
    std::string error;
    EXPECT_FALSE(JsonParser::Parse(nested(100000), &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    EXPECT_FALSE(JsonParser::ParseOrdered(std::string(1000000, '{')));
    // 512 levels are still accepted, so the limit lies somewhere from there to below 100000.
    EXPECT_TRUE(JsonParser::Parse(nested(512)));
    // Brackets inside a string are text, however many.
    EXPECT_TRUE(JsonParser::Parse(nested(2, "\"" + std::string(2000, '[') + "\\\"\"")));
}

TEST(PropertyListTest, ParsesEveryKindOfValue) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <!-- a comment -->
    <key>Name</key><string>Tom &amp; Jerry &lt;3 &#x5173;&#21345;</string>
    <key>Empty</key><string/>
    <key>Level</key><integer>-42</integer>
    <key>Scale</key><real>2.5</real>
    <key>On</key><true/>
    <key>Off</key><false/>
    <key>When</key><date>2021-03-04T05:06:07Z</date>
    <key>Blob</key><data>
        SGVs
        bG8=
    </data>
    <key>List</key><array><integer>1</integer><dict/><array/></array>
</dict>
</plist>)";
    std::string error;
    std::optional<PropertyListValue> root = PropertyList::Parse(xml, &error);
    ASSERT_TRUE(root) << error;
    // One string mixes named entities with a hexadecimal and a decimal character reference; 21345
    // is 0x5361, the second of the two characters.
    EXPECT_EQ(*root->Find("Name")->As<std::string>(), "Tom & Jerry <3 \u5173\u5361");
    EXPECT_EQ(*root->Find("Empty")->As<std::string>(), "");
    EXPECT_EQ(*root->Find("Level")->As<std::int64_t>(), -42);
    EXPECT_DOUBLE_EQ(*root->Find("Scale")->As<double>(), 2.5);
    EXPECT_TRUE(*root->Find("On")->As<bool>());
    EXPECT_FALSE(*root->Find("Off")->As<bool>());
    // The trailing Z means UTC, so the count of seconds does not depend on the time zone of the
    // machine.
    EXPECT_EQ(root->Find("When")->As<PropertyListValue::Date>()->time_since_epoch().count(), 1614834367);
    // The base64 text is broken over two indented lines; the white space has to be skipped before
    // "SGVsbG8=" decodes to "Hello".
    EXPECT_EQ(*root->Find("Blob")->As<PropertyListValue::Data>(), Bytes("Hello"));
    const auto* list = root->Find("List")->As<PropertyListValue::Array>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_TRUE((*list)[1].Is<PropertyListValue::Dictionary>());
    // An absent key gives a null pointer, so the direct dereferences above hold only because the
    // document contains those keys.
    EXPECT_EQ(root->Find("Missing"), nullptr);
}

TEST(PropertyListTest, MalformedDocumentsAreRefusedWithAReason) {
    // 300 arrays opened and never closed: the parser must return with a reason instead of
    // descending without end.
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<array>";
    const std::string cases[] = {
        "",
        "<plist><dict><key>a</key></dict></plist>",        // key without value
        "<plist><dict><string>a</string></dict></plist>",  // value without key
        "<plist><integer>12x</integer></plist>",
        "<plist><real></real></plist>",
        "<plist><date>2021-13-01T00:00:00Z</date></plist>",
        "<plist><data>SGV*</data></plist>",
        "<plist><string>a &bogus; b</string></plist>",
        "<plist><string>unclosed</plist>",
        "<plist><array><integer>1</integer></plist>",
        "<plist><widget/></plist>",
        "<plist><true/></plist> trailing",
        "<string>bare</string><string>second root</string>",
        deep,
    };
    for (const std::string& xml : cases) {
        std::string error;
        // Only the first 60 characters are printed, as the nested case is 2100 characters long.
        EXPECT_FALSE(PropertyList::Parse(xml, &error)) << xml.substr(0, 60);
        EXPECT_FALSE(error.empty()) << xml.substr(0, 60);
    }
}

TEST(BinaryObjectTest, RoundTripsAndRefusesTruncatedOrDamagedBytes) {
    BinaryObject object{"Save", Json{{"coins", 120}, {"name", "\u5173"}, {"list", {1, 2.5, true, nullptr}}}};
    std::vector<std::uint8_t> bytes = object.Encode();
    std::optional<BinaryObject> back = BinaryObject::Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->TypeName, "Save");
    EXPECT_EQ(back->Value, object.Value);

    // Tries every proper prefix, from no bytes to one byte short, so each field of the layout is
    // cut off at some point.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        std::string error;
        EXPECT_FALSE(BinaryObject::Decode(std::span(bytes).first(length), &error)) << length;
        EXPECT_FALSE(error.empty());
    }
    // Surplus bytes count as damage too: the object must fill the input exactly.
    std::vector<std::uint8_t> padded = bytes;
    padded.push_back(0);
    EXPECT_FALSE(BinaryObject::Decode(padded));
    // Going by the layout that the frame helper in the next test builds, 5 lies in the header, 12
    // is the "v" of "Save" and size - 6 is near the end of the payload, just before the four
    // checksum bytes. One flipped bit in any of them is enough for refusal.
    for (std::size_t at : {std::size_t{5}, std::size_t{12}, bytes.size() - 6}) {
        std::vector<std::uint8_t> damaged = bytes;
        damaged[at] ^= 0x40;
        EXPECT_FALSE(BinaryObject::Decode(damaged)) << at;
    }
    // A huge declared length must fail on the length check, not read or allocate past the end.
    std::vector<std::uint8_t> hostile = {'L', 'T', 'B', 'O', 1, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    // The last four bytes declare a type name of 4294967295 bytes, with nothing behind them.
    EXPECT_FALSE(BinaryObject::Decode(hostile));
}

// Checksummed frames around hostile payloads: declared sizes beyond the bytes and deep nesting are refused,
// never thrown, allocated or recursed into.
TEST(BinaryObjectTest, HostilePayloadsAreRefusedNotTrusted) {
    // Builds a complete object around any payload: header, the one-letter type name "X" with its
    // length, the payload size in eight bytes, the payload, then the checksum. Numbers go lowest
    // byte first. Because the frame itself is valid, Decode gets as far as the payload.
    auto frame = [](std::vector<std::uint8_t> payload) {
        std::vector<std::uint8_t> out = {'L', 'T', 'B', 'O', 1, 0, 1, 0, 0, 0, 'X'};
        // The size is widened to 64 bits first, since shifts of up to 56 would be too wide for a
        // 32-bit size.
        for (int i = 0; i < 8; ++i)
            out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(payload.size()) >> (8 * i)));
        out.insert(out.end(), payload.begin(), payload.end());
        // Covers everything written so far, header included, so it has to be computed before its
        // own bytes are appended.
        const std::uint32_t crc = Crc32::Of(out);
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
        return out;
    };
    // Each 0x81 opens an array whose single element is the next byte; the closing 0x01 is the
    // innermost value. The payload is complete at any depth, so depth alone decides.
    auto nested = [](std::size_t depth) {
        std::vector<std::uint8_t> payload(depth, 0x81);  // arrays of one element
        payload.push_back(0x01);
        return payload;
    };
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> refused = {
        {"array of 2^40", {0x9b, 0, 0, 1, 0, 0, 0, 0, 0, 1}},
        {"map of 2^62", {0xbb, 0x40, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
        {"text of 4 GiB", {0x7a, 0xff, 0xff, 0xff, 0xfe, 'a'}},
        {"unclosed indefinite array", {0x9f, 0x01, 0x02}},
        {"stray break", {0x01, 0xff}},
        {"nested 100000 deep", nested(100000)},
        {"nested 300 deep", nested(300)},
    };
    for (const auto& [name, payload] : refused) {
        std::string error;
        EXPECT_FALSE(BinaryObject::Decode(frame(payload), &error)) << name;
        // Every case gives this same message, which shows that it was the payload that was refused
        // and not the frame or its checksum.
        EXPECT_EQ(error, "malformed binary object payload") << name;
    }
    // 200 levels pass while 300 are refused above, so the limit lies between the two.
    const auto fine = BinaryObject::Decode(frame(nested(200)));
    ASSERT_TRUE(fine);
    EXPECT_TRUE(fine->Value.is_array());
    // Here both the map and the array inside it have no declared length but are properly ended by
    // 0xff, unlike the unclosed array above, so they decode.
    const auto indefinite = BinaryObject::Decode(frame({0xbf, 0x61, 'a', 0x9f, 0x01, 0xff, 0xff}));
    ASSERT_TRUE(indefinite);
    EXPECT_EQ(indefinite->Value, (Json{{"a", {1}}}));
}

TEST(PictureTest, DecodesAPngAndRefusesGarbage) {
    const std::uint8_t rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};  // 2 x 2
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            out->insert(out->end(), static_cast<std::uint8_t*>(data),
                        static_cast<std::uint8_t*>(data) + size);
        },
        &png, 2, 2, 3, rgb, 6);
    ASSERT_FALSE(png.empty());
    std::optional<Picture> image = Picture::Decode(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width, 2);
    EXPECT_EQ(image->Height, 2);
    // Decoding always yields four channels: the 12 RGB bytes become 16, with an alpha of 255 added
    // to each pixel.
    const std::vector<std::uint8_t> rgba = {255, 0, 0,   255, 0,   255, 0,   255,
                                            0,   0, 255, 255, 255, 255, 255, 255};
    EXPECT_EQ(image->Pixels, rgba);

    LogCapture log;
    EXPECT_FALSE(Picture::Decode(Bytes("not a picture")));
    EXPECT_FALSE(Picture::Decode({}));
    // Half a file keeps a valid PNG start, so the refusal has to come from the data that is
    // missing after it.
    png.resize(png.size() / 2);
    EXPECT_FALSE(Picture::Decode(png));
    // Exactly one line for each of the three refusals.
    EXPECT_EQ(log.Lines().size(), 3u);

    // Encoding gives back the same pixels; a picture whose pixels do not match its size is refused.
    std::optional<Picture> again = Picture::Decode(image->EncodePng());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Pixels, rgba);
    // A 3 by 3 picture needs 3 * 3 * 4 = 36 bytes of pixels but has 3, and encoding it would read
    // far past them.
    Picture broken{3, 3, {1, 2, 3}};
    EXPECT_TRUE(broken.EncodePng().empty());
}
