#pragma once

// The texts the program shows, in the user's language. A text in the code is
// the program's own Shift-JIS text, which the C locale and Japanese locales
// show as it stands; another language's catalog (the domain "movra",
// compiled from po/) gives its translation, in Shift-JIS too, since the
// screen and the console show Shift-JIS.

// Binds the catalogs of the folder catalogs (none: those found beside the
// program) and takes the language of LC_ALL, LC_MESSAGES, LANG (and
// LANGUAGE outside the C locale). Only the messages category: numbers and
// character classes stay those of C.
void messages_init(const char* catalogs = nullptr);

// The text in the user's language (the text itself when no catalog has it).
const char* tr(const char* text) __attribute__((format_arg(1)));

// Marks a text in a table for the catalogs; tr translates it where it shows.
constexpr const char* N_(const char* text) {
    return text;
}
