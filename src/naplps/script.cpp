/*
 * Turns script lines into a list of commands, raw bytes and notes, with warnings for what is left
 * out and errors for bad RAW lines. Each line is cut at its comment, its tokens are read, and then
 * the comment is parsed as a note, which may refer to the command the tokens left open. The flag
 * open_ ties lines together: while it is set, the last item is a command and further numbers go to
 * it. Lines must therefore arrive in order.
 */
#include "naplps/script.hpp"

#include "picture/script_reader.hpp"

#include <optional>

namespace naplps {

namespace {

bool is_word_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
}

// Lower-case letters give -1, so tokens have to arrive in upper case.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of a RAW line's tokens, two hexadecimal digits each.
std::optional<std::vector<uint8_t>> raw_bytes(ScriptReader& r) {
    // A line without tokens gives an empty vector, which is still a valid result; one bad token
    // refuses the whole line.
    std::vector<uint8_t> bytes;
    for (Token t = read_token(r); t != Token::end; t = read_token(r)) {
        const char* p = r.token.data();
        // The checks run left to right so that a short token is not read beyond its terminator:
        // p[1] is looked at only after a valid p[0], and p[2] only after both. "1F" gives 1 and
        // 15, hence 31.
        int hi = hex_digit(p[0]), lo = hi < 0 ? -1 : hex_digit(p[1]);
        if (t == Token::string || lo < 0 || p[2] != '\0') return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    return bytes;
}

} // namespace

ScriptParser::ScriptParser() : reader_(std::make_unique<ScriptReader>()) {}
// Defined here because unique_ptr can only destroy ScriptReader where the type is complete.
ScriptParser::~ScriptParser() = default;

void ScriptParser::warn(int number, std::string text) {
    out_.warnings.push_back({size_t(number), std::move(text)});
}

// An open command stays behind as the sole item, so current() still finds it at the back and the
// next line can add to it.
void ScriptParser::drop_complete() {
    size_t n = complete();
    out_.items.erase(out_.items.begin(), out_.items.begin() + static_cast<std::ptrdiff_t>(n));
}

void ScriptParser::line(std::string_view text, int number) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    size_t star = comment_start(text);
    std::string_view body = text.substr(0, star);
    ScriptReader& r = *reader_;
    reader_start_text(r, body, false);
    Token t = read_token(r);
    // RAW counts only as the first word of a line.
    bool raw = t == Token::word && std::string_view(r.token.data()) == "RAW";
    if (raw) {
        // Closed before the bytes are checked, so that even after a bad RAW line the next numbers
        // do not join an earlier command.
        open_ = false;
        std::optional<std::vector<uint8_t>> bytes = raw_bytes(r);
        if (!bytes) {
            out_.errors.push_back(
                {size_t(number), "RAW takes bytes as two hexadecimal digits each"});
            return;
        }
        out_.items.push_back(
            {.kind = ScriptItem::Kind::raw, .raw = std::move(*bytes), .line = number});
        return;
    }
    tokens(static_cast<int>(t), number);
    if (star == std::string_view::npos) return;
    if (std::optional<std::vector<NoteItem>> items = parse_note(text.substr(star + 1)))
        note(*items, number);
}

// The tokens of the line from the one read first.
void ScriptParser::tokens(int first, int number) {
    // The first token has been read already and its text is still in the reader's buffer.
    ScriptReader& r = *reader_;
    bool strays = false;
    auto t = static_cast<Token>(first);
    while (t != Token::end) {
        std::string_view token(r.token.data());
        if (t != Token::word) {
            Command* c = current();
            // Strays are only flagged here, which gives one warning a line however many there are.
            if (t == Token::number && c)
                c->operands.emplace_back(token);
            else
                strays = true;
            t = read_token(r);
            continue;
        }
        const KeywordForm* form = keyword_form(token);
        // An unknown word closes the command before it too; otherwise the numbers after that word
        // would end up as operands of the wrong command.
        open_ = false;
        // The warning comes before the next read, since token is a view of the buffer which that
        // read fills again.
        if (!form) warn(number, "unknown word " + std::string(token) + " left out");
        t = read_token(r);
        if (!form) continue;
        ScriptItem item{.kind = ScriptItem::Kind::command,
                        .command = {.form = form, .line = number},
                        .line = number};
        // TYPE takes the string after it; without one, what came is read on.
        if (form->form == Form::type) {
            // The token after TYPE is already in t, so the loop goes on with it: in "TYPE 5" the 5
            // becomes a stray.
            if (t != Token::string) {
                warn(number, "TYPE without a string left out");
                continue;
            }
            item.command.text = r.token.data();
            t = read_token(r);
        } else {
            open_ = true;
        }
        out_.items.push_back(std::move(item));
    }
    if (strays) warn(number, "numbers or text outside a command left out");
}

void ScriptParser::note(const std::vector<NoteItem>& items, int number) {
    // Codes are collected and added after the loop, so a byte count standing behind a code in the
    // same note still reaches the open command.
    std::vector<NoteItem> codes;
    for (const NoteItem& item : items) {
        if (item.kind == NoteItem::Kind::seven_bit) {
            out_.seven_bit = true;
        } else if (item.kind == NoteItem::Kind::bytes) {
            // A later count replaces an earlier one.
            if (Command* c = current())
                c->data_bytes = item.count;
            else
                warn(number, "a byte count with no command left out");
        } else {
            codes.push_back(item);
        }
    }
    // A note of byte counts or the 7-bit mark alone adds no item and leaves the command open for
    // the next line.
    if (codes.empty()) return;
    open_ = false;
    out_.items.push_back(
        {.kind = ScriptItem::Kind::note, .note = std::move(codes), .line = number});
}

// Steps through the line as the tokenizer does, because what a quote or star means depends on the
// token it falls in.
size_t comment_start(std::string_view line) {
    size_t i = 0, n = line.size();
    while (i < n) {
        char c = line[i];
        if (c == '*') return i;
        if (c == '"') return std::string_view::npos; // a string runs to the end
        if (c == '-') {
            ++i;
            // A minus before a digit belongs to a number, which the next round takes as a word.
            if (i < n && line[i] >= '0' && line[i] <= '9') continue;
            // The character after a lone minus is dropped, but a "*" still ends the text.
            if (i < n && line[i] == '*') return i;
            // The dropped character may be a quote, which then opens no string: in -"* the star at
            // index 2 starts the comment.
            ++i;
            continue;
        }
        if (is_word_char(c)) {
            while (i < n && is_word_char(line[i])) ++i;
            // The character that ends a word is taken with it.
            if (i < n && line[i] == '*') return i;
            // A quote directly after a word is swallowed in this way as well, so A"* has a comment
            // at index 2.
            ++i;
            continue;
        }
        ++i;
    }
    return std::string_view::npos;
}

ParsedScript parse_script(std::span<const std::string_view> lines) {
    ScriptParser parser;
    int number = 0;
    for (std::string_view text : lines) parser.line(text, ++number);
    // parsed() returns a reference, so without the move the whole script would be copied.
    return std::move(parser.parsed());
}

} // namespace naplps
