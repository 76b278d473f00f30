/*
 * Carries out the keywords that set colours, texture, text layout and scrolling. Each handler
 * takes its operands from the shared reader and writes them into the picture state, drawing
 * nothing. Most operands pass through read_operands, which stops at the first token that is not a
 * number; the handler returns that token's type, as it has already been taken from the reader.
 * Colour commands depend on selection_mode, which SELECTCOLOR, RESET and NSR change.
 */
#include "picture/attribute_commands.hpp"

#include "picture/interpreter.hpp"
#include "picture/line_forms.hpp"
#include "picture/picture_state.hpp"

#include <cmath>

namespace {

// Reads up to n number tokens, handing each to use(i) while it is in the
// token buffer; returns the type of the token that ended them.
template <class Use>
Token read_operands(ScriptReader& r, int n, Use use) {
    // Operands after an early end never reach use, so their targets keep what they held. A result
    // of number means all n were read.
    for (int i = 0; i < n; ++i) {
        Token t = read_token(r);
        if (t != Token::number) return t;
        use(i);
    }
    return Token::number;
}

bool is_colour_index(int16_t v) {
    return v >= 0 && v <= 15;
}

// Reads no token, so it returns number, as read_operands does when nothing cut it short.
Token set_field_size(PlayContext& play, FieldSize size) {
    play.picture.field_width = size.width;
    play.picture.field_height = size.height;
    return Token::number;
}

} // namespace

// Text with no digits gives 0. "-1.5" is read as 1.5, doubled to 3 and negated to -3.
int16_t colour_level(const char* p) {
    bool negative = *p == '-';
    if (negative) ++p;
    double value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) value = value * 10 + (*p - '0');
    if (*p == '.') {
        double place = 0.1;
        for (++p; *p >= '0' && *p <= '9'; ++p) {
            value += (*p - '0') * place;
            place /= 10;
        }
    }
    // The remainder keeps the value small enough for the integer cast: 40000 doubles to 80000,
    // which leaves 14464. The sign is applied afterwards in unsigned arithmetic, where wrapping is
    // defined.
    double doubled = std::fmod(std::trunc(value * 2.0), 65536.0);
    auto bits = static_cast<uint16_t>(static_cast<int32_t>(doubled));
    return static_cast<int16_t>(negative ? static_cast<uint16_t>(0u - bits) : bits);
}

int16_t token_colour_level(const ScriptReader& r) {
    return r.decoded ? form_colour(r.form_token) : colour_level(r.token.data());
}

Token cmd_setcolor(PlayContext& play, bool) {
    ScriptReader& r = play.reader;
    // Components left out count as 0.
    int16_t level[3] = {0, 0, 0};
    Token t = read_operands(r, 3, [&](int i) { level[i] = token_colour_level(r); });
    PictureState& p = play.picture;
    ColourLevels levels{level[0], level[1], level[2]};
    // With an index selected, the levels redefine that map entry. In mode 0 they go to map_colour
    // instead, and current_index is read only after it returns.
    if (p.selection_mode != 0) {
        p.colour_map[p.current_index] = levels;
        return t;
    }
    map_colour(p, levels);
    p.in_use[p.current_index] = 1;
    return t;
}

// Indices outside 0-15 would leave the colour map: such a command changes
// nothing.
Token cmd_selectcolor(PlayContext& play, bool) {
    ScriptReader& r = play.reader;
    int16_t index[2] = {0, 0};
    // Tells an omitted operand from a written 0, since both leave 0 in index.
    int count = 0;
    Token t = read_operands(r, 2, [&](int i) {
        index[i] = token_integer(r);
        count = i + 1;
    });
    PictureState& p = play.picture;
    if (!is_colour_index(index[0]) || !is_colour_index(index[1])) return t;
    auto a = static_cast<uint8_t>(index[0]);
    auto b = static_cast<uint8_t>(index[1]);
    if (count == 0) {
        p.selection_mode = 0;
        p.second_index = 0;
    } else if (count == 1) {
        p.current_index = a;
        p.second_index = 0;
        p.selection_mode = 1;
        p.in_use[a] = 1;
    } else {
        p.second_index = b;
        // Equal indices leave the current one alone: 3 5 makes 3 current and 5 second, while 5 5
        // changes only the second index.
        if (a != b) p.current_index = a;
        p.selection_mode = 2;
        p.in_use[p.current_index] = 1;
        p.in_use[b] = 1;
    }
    return t;
}

Token cmd_reset(PlayContext& play, bool) {
    ScriptReader& r = play.reader;
    PictureState& p = play.picture;
    // Each operand acts as soon as it is read, so a short command still applies those it has.
    // Places 1, 2, 5 and 8, counted from 0, have an effect; the others are read and dropped.
    return read_operands(r, 9, [&](int i) {
        int16_t v = token_integer(r);
        if (i == 1 && v >= 1 && v <= 3) {
            reset_colour_map(p);
            // Must come before the mode is set to 1 below, because value 2 picks index 7 only if
            // the mode was still 0. Value 1 resets the map and leaves the selection.
            if (v == 3 || (v == 2 && p.selection_mode == 0)) p.current_index = 7;
            if (v != 1) {
                p.selection_mode = 1;
                p.second_index = 0;
            }
        } else if (i == 2 && v) {
            p.pel_dx = p.pel_dy = 0;
        } else if (i == 5 && v) {
            reset_texture(p);
        } else if (i == 8 && v) {
            reset_text(p);
        }
    });
}

// Does not call reset_colour_map, and sets mode 0 where RESET with 2 or 3 sets mode 1.
Token cmd_nsr(PlayContext& play, bool) {
    PictureState& p = play.picture;
    p.current_index = 7;
    p.second_index = 0;
    p.selection_mode = 0;
    reset_texture(p);
    reset_text(p);
    p.pel_dx = p.pel_dy = 0;
    return Token::number;
}

Token cmd_domain(PlayContext& play, bool) {
    ScriptReader& r = play.reader;
    PictureState& p = play.picture;
    Token t = read_operands(r, 3, [&](int i) {
        // Only the second of the three numbers is kept.
        if (i == 1) p.domain_length = static_cast<uint8_t>(token_integer(r));
    });
    // The token that ended the numbers is already consumed, so reading a point now would start too
    // late; the pel size stays as it was.
    if (t != Token::number) return t;
    return read_point(r, p.pel_dx, p.pel_dy);
}

Token cmd_texture(PlayContext& play, bool) {
    ScriptReader& r = play.reader;
    PictureState& p = play.picture;
    return read_operands(r, 5, [&](int i) {
        int16_t v = token_integer(r);
        switch (i) {
        case 0: p.texture_pattern = static_cast<uint8_t>(v); break;
        case 1: p.texture_highlight = static_cast<uint8_t>(v); break;
        case 2: p.line_style = static_cast<uint8_t>(v); break;
        case 3: p.mask_width = v; break;
        // Only place 4 gets here, as five operands are read.
        default: p.mask_height = v; break;
        }
    });
}

Token cmd_text(PlayContext& play, bool) {
    ScriptReader& r = play.reader;
    PictureState& p = play.picture;
    // In operand order; the count must match the 6 given to read_operands.
    uint8_t* fields[6] = {
        &p.spacing,           &p.path, &p.rotation, &p.text_attributes[0], &p.text_attributes[1],
        &p.text_attributes[2]};
    Token t =
        read_operands(r, 6, [&](int i) { *fields[i] = static_cast<uint8_t>(token_integer(r)); });
    // A command cut short keeps the fields already stored and leaves the field size unchanged.
    if (t != Token::number) return t;
    return read_point(r, p.field_width, p.field_height);
}

Token cmd_small(PlayContext& play, bool) {
    return set_field_size(play, small_field);
}
Token cmd_medium(PlayContext& play, bool) {
    return set_field_size(play, medium_field);
}
Token cmd_normal(PlayContext& play, bool) {
    return set_field_size(play, normal_field);
}
Token cmd_wheight(PlayContext& play, bool) {
    return set_field_size(play, wheight_field);
}
Token cmd_wsize(PlayContext& play, bool) {
    return set_field_size(play, wsize_field);
}

Token cmd_scrollon(PlayContext& play, bool) {
    play.picture.scroll = 1;
    return Token::number;
}

Token cmd_scrolloff(PlayContext& play, bool) {
    play.picture.scroll = 0;
    return Token::number;
}

// Any operands stay unread in the reader.
Token cmd_ignored(PlayContext&, bool) {
    return Token::number;
}
