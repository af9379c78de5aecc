/*
 * A recursive-descent reader that turns XML property list text into a tree of PropertyListValue.
 * Document handles the prologue and the optional plist wrapper, Value picks a reader by element
 * name, and Container calls Value again for whatever is nested. The readers share one cursor,
 * pos_: they are given an opening tag that has already been read and, on success, leave the cursor
 * behind its closing tag. A failure records its message in error_ and travels up as an empty
 * optional, which every caller passes on at once.
 */
#include "platform/io/PropertyList.h"

#include <charconv>
#include <cstring>

namespace platform {
namespace {

// Each open dict or array adds a Container and a Value call to the stack, so this limit bounds the
// stack a text can use.
constexpr int kMaxDepth = 256;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// What ReadTag keeps of one tag. Attributes are dropped, and a closing tag is told from an opening
// one by its flag, not by its name.
struct Tag {
    std::string Name;
    bool Closing = false;
    bool SelfClosing = false;
};

// Serves a single text, since the cursor, the depth and the first error are never reset. It holds
// only a view, so the text must outlive it; the values it returns own copies.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<PropertyListValue> Document() {
        SkipMisc();
        std::optional<Tag> tag = ReadTag();
        if (!tag) return std::nullopt;
        std::optional<PropertyListValue> value;
        if (tag->Name != "plist") {
            value = Value(*tag);  // a bare value is accepted as the root
            if (!value) return std::nullopt;
        } else {
            if (tag->SelfClosing || tag->Closing) return Fail("the plist element holds no value");
            SkipMisc();
            std::optional<Tag> valueTag = ReadTag();
            if (!valueTag) return std::nullopt;
            value = Value(*valueTag);
            if (!value || !ExpectClosing("plist")) return std::nullopt;
        }
        SkipMisc();
        // The cursor must have reached the end, so a second root value after the first makes the
        // whole parse fail.
        if (pos_ != text_.size()) return Fail("text after the end of the plist");
        return value;
    }

    const std::string& Error() const { return error_; }

private:
    // Keeps the first message, the one closest to the cause, with the cursor's offset at that
    // moment. Returning nullopt lets a caller write "return Fail(...)" whatever optional it
    // returns.
    std::nullopt_t Fail(std::string_view what) {
        if (error_.empty()) error_ = std::string(what) + " at offset " + std::to_string(pos_);
        return std::nullopt;
    }

    // pos_ must not exceed the text's size, or substr throws. At the very end it gives an empty
    // view, which matches none of the prefixes used here.
    bool StartsWith(std::string_view prefix) const { return text_.substr(pos_).starts_with(prefix); }

    // Leaves the cursor in place when end is not found, so the caller can choose between failing
    // and jumping to the end of the text.
    bool SkipPast(std::string_view end) {
        std::size_t found = text_.find(end, pos_);
        if (found == std::string_view::npos) return false;
        pos_ = found + end.size();
        return true;
    }

    void SkipSpace() {
        while (pos_ < text_.size() && IsSpace(text_[pos_]))
            ++pos_;
    }

    // Whitespace, the XML declaration, comments and the document type between elements.
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (StartsWith("<?")) {
                // An unterminated declaration takes up the rest of the text, so a ReadTag that
                // follows reports that an element was expected.
                if (!SkipPast("?>")) pos_ = text_.size();
            } else if (StartsWith("<!--")) {
                if (!SkipPast("-->")) pos_ = text_.size();
            } else if (StartsWith("<!DOCTYPE")) {
                // Square brackets can enclose declarations with a '>' of their own, as in
                // <!DOCTYPE plist [<!ELEMENT a ANY>]>, so only a '>' outside them ends the
                // document type.
                int brackets = 0;
                while (pos_ < text_.size() && !(text_[pos_] == '>' && brackets == 0)) {
                    if (text_[pos_] == '[') ++brackets;
                    if (text_[pos_] == ']') --brackets;
                    ++pos_;
                }
                if (pos_ < text_.size()) ++pos_;
            } else {
                return;
            }
        }
    }

    // Needs the cursor exactly on '<', which is why callers run SkipMisc first. It reads opening,
    // closing and self-closing tags alike and leaves it to the caller to decide which kind is
    // allowed there.
    std::optional<Tag> ReadTag() {
        if (pos_ >= text_.size() || text_[pos_] != '<') return Fail("an element was expected");
        ++pos_;
        Tag tag;
        if (pos_ < text_.size() && text_[pos_] == '/') {
            tag.Closing = true;
            ++pos_;
        }
        while (pos_ < text_.size() && !std::strchr(" \t\r\n/>", text_[pos_]))
            tag.Name.push_back(text_[pos_++]);
        if (tag.Name.empty()) return Fail("an element without a name");
        char quote = 0;  // attributes are skipped, but a '>' inside a quoted value does not end the tag
        while (pos_ < text_.size() && (quote || text_[pos_] != '>')) {
            char c = text_[pos_++];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '/') {
                // A slash marks the tag as self-closing and later unquoted text takes the mark
                // back: <true / > is self-closing, while the x in <a b=/x> clears it.
                tag.SelfClosing = true;
            } else if (!IsSpace(c)) {
                tag.SelfClosing = false;
            }
        }
        if (pos_ >= text_.size()) return Fail("an element is not closed");
        ++pos_;
        return tag;
    }

    // Consumes the next tag, which must close name exactly. Only spaces, comments and the like may
    // stand before it, so stray text or a nested element fails here.
    bool ExpectClosing(std::string_view name) {
        SkipMisc();
        std::optional<Tag> tag = ReadTag();
        if (!tag) return false;
        if (!tag->Closing || tag->Name != name) {
            Fail("</" + std::string(name) + "> was expected");
            return false;
        }
        return true;
    }

    // Appends code in one to four bytes; nothing is written for zero, a surrogate or a code above
    // 0x10FFFF. For example 0xE9 becomes 0xC3 0xA9: its top bits, 3, go into the first byte and
    // its low six, 0x29, into the second.
    static bool AppendUtf8(std::string& out, unsigned long code) {
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        return true;
    }

    // Decodes the reference whose '&' is under the cursor. On failure both out and the cursor are
    // unchanged, so the reported offset points at the '&'.
    bool AppendEntity(std::string& out) {
        std::size_t end = text_.find(';', pos_);
        // The distance includes the '&', so names of up to 11 characters pass, and a lone '&' with
        // some distant ';' is refused.
        if (end == std::string_view::npos || end - pos_ > 12) return false;
        std::string_view name = text_.substr(pos_ + 1, end - pos_ - 1);
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        bool known = false;
        for (const auto& [entity, c] : kNamed) {
            if (name == entity) {
                out.push_back(c);
                known = true;
            }
        }
        if (!known && name.size() > 1 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            std::string_view digits = name.substr(hex ? 2 : 1);
            unsigned long code = 0;
            auto [rest, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // from_chars stops at the first character that does not fit, so the digits must be
            // used up completely: &#x41; gives 'A', while &#4z; is refused.
            known = ec == std::errc() && rest == digits.data() + digits.size() && !digits.empty() &&
                    AppendUtf8(out, code);
        }
        if (known) pos_ = end + 1;
        return known;
    }

    // Character data up to the closing tag of element, entities decoded and CDATA sections kept as written.
    std::optional<std::string> Text(const Tag& open) {
        if (open.SelfClosing) return std::string();
        std::string out;
        while (pos_ < text_.size()) {
            // CDATA sections and comments also begin with '<', so both must be tested before the
            // plain '<' that ends the text.
            if (StartsWith("<![CDATA[")) {
                std::size_t start = pos_ + 9;
                if (!SkipPast("]]>")) return Fail("a CDATA section is not closed");
                // SkipPast left the cursor behind the three characters of "]]>". With
                // <![CDATA[ab]]> at offset 0, start is 9 and pos_ is 14, so 14 - 3 - 9 = 2
                // characters are copied.
                out.append(text_.substr(start, pos_ - 3 - start));
            } else if (StartsWith("<!--")) {
                if (!SkipPast("-->")) return Fail("a comment is not closed");
            } else if (text_[pos_] == '<') {
                break;
            } else if (text_[pos_] == '&') {
                if (!AppendEntity(out)) return Fail("an unknown character reference");
            } else {
                out.push_back(text_[pos_++]);
            }
        }
        if (!ExpectClosing(open.Name)) return std::nullopt;
        return out;
    }

    static std::string_view Trim(std::string_view text) {
        while (!text.empty() && IsSpace(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && IsSpace(text.back()))
            text.remove_suffix(1);
        return text;
    }

    // from_chars accepts neither leading spaces nor a '+', so both are removed first. A value that
    // does not fit Number, or one with text behind it such as 12a, is an error instead of being
    // cut short.
    template <class Number>
    std::optional<PropertyListValue> NumberValue(const Tag& open) {
        std::optional<std::string> text = Text(open);
        if (!text) return std::nullopt;
        std::string_view digits = Trim(*text);
        if (digits.starts_with('+')) digits.remove_prefix(1);
        Number number{};
        auto [rest, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (digits.empty() || ec != std::errc() || rest != digits.data() + digits.size()) {
            return Fail("<" + open.Name + "> does not hold a number");
        }
        return PropertyListValue{number};
    }

    std::optional<PropertyListValue> DateValue(const Tag& open) {
        std::optional<std::string> text = Text(open);
        if (!text) return std::nullopt;
        std::string_view date = Trim(*text);
        int parts[6] = {};
        // Entry i must directly follow number i, so 2024-01-02T03:04:05Z is read as six numbers
        // and the closing Z is checked like the other separators.
        const char separators[] = "--T::Z";
        std::size_t at = 0;
        for (int i = 0; i < 6; ++i) {
            const char* begin = date.data() + at;
            auto [rest, ec] = std::from_chars(begin, date.data() + date.size(), parts[i]);
            at = static_cast<std::size_t>(rest - date.data());
            if (ec != std::errc() || at >= date.size() || date[at] != separators[i]) {
                return Fail("<date> is not of the form YYYY-MM-DDTHH:MM:SSZ");
            }
            ++at;
        }
        using namespace std::chrono;
        year_month_day day{year{parts[0]}, month{static_cast<unsigned>(parts[1])},
                           std::chrono::day{static_cast<unsigned>(parts[2])}};
        // Refuses text after the Z and days that do not exist, such as 30 February. A seconds
        // value of 60 is let through for leap seconds and, by plain addition, lands on the start
        // of the next minute.
        if (at != date.size() || !day.ok() || parts[3] > 23 || parts[4] > 59 || parts[5] > 60) {
            return Fail("<date> is not a valid time");
        }
        return PropertyListValue{sys_days(day) + hours(parts[3]) + minutes(parts[4]) + seconds(parts[5])};
    }

    std::optional<PropertyListValue> DataValue(const Tag& open) {
        std::optional<std::string> text = Text(open);
        if (!text) return std::nullopt;
        static constexpr std::string_view kAlphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        PropertyListValue::Data bytes;
        std::uint32_t bits = 0;
        int count = 0;
        bool padding = false;
        for (char c : *text) {
            if (IsSpace(c)) continue;
            if (c == '=') {
                // Padding contributes no bits; it only ends the data, so an alphabet character
                // after it is refused.
                padding = true;
                continue;
            }
            std::size_t sextet = kAlphabet.find(c);
            if (sextet == std::string_view::npos || padding) return Fail("<data> is not base64");
            bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
            count += 6;
            // Each character brings 6 bits and a byte leaves once 8 are waiting. For "TW", 19 and
            // 22 combine to 1238 with 12 bits; shifting right by 4 gives 77, the letter M, and 4
            // bits stay for the next byte. The cast drops older bits still above them, and bits
            // left at the end are discarded.
            if (count >= 8) {
                count -= 8;
                bytes.push_back(static_cast<std::uint8_t>(bits >> count));
            }
        }
        return PropertyListValue{std::move(bytes)};
    }

    // Reads dict and array in one loop, as they differ only in the key before each value. A
    // self-closing container is empty and does not count towards the depth.
    std::optional<PropertyListValue> Container(const Tag& open) {
        bool dictionary = open.Name == "dict";
        PropertyListValue::Array items;
        PropertyListValue::Dictionary entries;
        if (!open.SelfClosing) {
            // Depth counts the containers open right now: 256 nested ones pass and the next fails.
            // The error returns below need not lower it again, because a failure ends the whole
            // parse.
            if (++depth_ > kMaxDepth) return Fail("nesting is too deep");
            for (;;) {
                SkipMisc();
                std::optional<Tag> tag = ReadTag();
                if (!tag) return std::nullopt;
                if (tag->Closing) {
                    if (tag->Name != open.Name) return Fail("</" + open.Name + "> was expected");
                    break;
                }
                std::string key;
                if (dictionary) {
                    if (tag->Name != "key") return Fail("<key> was expected");
                    std::optional<std::string> name = Text(*tag);
                    if (!name) return std::nullopt;
                    key = std::move(*name);
                    SkipMisc();
                    // If the dict closes right after a key, this tag is the closing one and Value
                    // refuses it, so no key is stored without a value.
                    tag = ReadTag();
                    if (!tag) return std::nullopt;
                }
                std::optional<PropertyListValue> value = Value(*tag);
                if (!value) return std::nullopt;
                if (dictionary) {
                    // Repeated keys are all kept, in document order; nothing is merged or
                    // overwritten here.
                    entries.push_back({std::move(key), std::move(*value)});
                } else {
                    items.push_back(std::move(*value));
                }
            }
            --depth_;
        }
        if (dictionary) return PropertyListValue{std::move(entries)};
        return PropertyListValue{std::move(items)};
    }

    // Takes a tag that was already read, because Container has to look at each tag first to notice
    // its own closing one.
    std::optional<PropertyListValue> Value(const Tag& open) {
        if (open.Closing) return Fail("a value was expected");
        const std::string& name = open.Name;
        if (name == "dict" || name == "array") return Container(open);
        if (name == "string") {
            std::optional<std::string> text = Text(open);
            if (!text) return std::nullopt;
            return PropertyListValue{std::move(*text)};
        }
        if (name == "integer") return NumberValue<std::int64_t>(open);
        if (name == "real") return NumberValue<double>(open);
        if (name == "true" || name == "false") {
            // Both <true/> and <true></true> are accepted; the long form may hold nothing but
            // spaces and comments.
            if (!open.SelfClosing && !ExpectClosing(name)) return std::nullopt;
            return PropertyListValue{name == "true"};
        }
        if (name == "date") return DateValue(open);
        if (name == "data") return DataValue(open);
        return Fail("unknown element <" + name + ">");
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::string error_;
};

}  // namespace

// *error is written only on failure, so after a success it still holds whatever the caller had in
// it.
std::optional<PropertyListValue> PropertyList::Parse(std::string_view xml, std::string* error) {
    Parser parser(xml);
    std::optional<PropertyListValue> value = parser.Document();
    if (!value && error) *error = parser.Error();
    return value;
}

}  // namespace platform
