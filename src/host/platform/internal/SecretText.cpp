/*
 * Copies a text character by character and masks the values of secret members on the way.
 * HideSecrets finds each string literal with StringEnd and decides by the next non-space character
 * whether it is a member's name (a colon follows) or a value. Behind a secret name, ValueEnd tells
 * how much to drop; other string values are unescaped, searched recursively and escaped again only
 * if something was hidden. Nothing is parsed strictly, so broken text still passes through to the
 * end.
 */
#include "host/platform/internal/SecretText.h"

#include <algorithm>

namespace {

constexpr std::string_view kHidden = "***";

bool IsSecretName(std::string name) {
    // The copy is lowered so that case does not matter. "app_key" must be the whole name, the
    // other two words may stand anywhere: "AccessToken" is secret, "app_key_id" is not. The
    // unsigned char keeps bytes above 127 from reaching tolower as negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name == "app_key" || name.find("password") != std::string::npos || name.find("token") != std::string::npos;
}

/// The end of the string literal that starts at `begin` (on its quote), past the closing quote; the end of the
/// text when it is not closed.
size_t StringEnd(std::string_view text, size_t begin) {
    for (size_t i = begin + 1; i < text.size(); ++i) {
        // The character after a backslash is skipped, so an escaped quote does not end the
        // literal.
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return text.size();
}

std::string Unescape(std::string_view literal) {
    std::string out;
    for (size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] == '\\' && i + 1 < literal.size()) {
            const char next = literal[++i];
            switch (next) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            // A \u escape stays as it is written; Escape writes it back unchanged.
            case 'u':
                out += "\\u";
                break;
            default:
                out += next;
                break;
            }
        } else {
            out += literal[i];
        }
    }
    return out;
}

std::string Escape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Counterpart of the 'u' case in Unescape: the backslash of a kept escape must not be
        // doubled.
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'u') {
            out += "\\u";
            ++i;
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

size_t SkipSpace(std::string_view text, size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    return i;
}

/// The end of the value that starts at `begin`: a literal, or a container up to its closing bracket, or a bare word
/// up to the next comma or closing bracket.
size_t ValueEnd(std::string_view text, size_t begin) {
    if (begin >= text.size())
        return begin;
    if (text[begin] == '"')
        return StringEnd(text, begin);
    if (text[begin] == '{' || text[begin] == '[') {
        int depth = 0;
        for (size_t i = begin; i < text.size(); ++i) {
            if (text[i] == '"') {
                // Brackets inside a string do not count towards the depth. The minus one makes up
                // for the loop's own ++i.
                i = StringEnd(text, i) - 1;
            } else if (text[i] == '{' || text[i] == '[') {
                ++depth;
            } else if (text[i] == '}' || text[i] == ']') {
                if (--depth == 0)
                    return i + 1;
            }
        }
        return text.size();
    }
    size_t i = begin;
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']')
        ++i;
    return i;
}

} // namespace

std::string platform::HideSecrets(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            out += text[i++];
            continue;
        }
        const size_t end = StringEnd(text, i);
        // A lone quote at the end of the text gives end == i + 1, where text[end - 1] is the
        // opening quote itself; the length test keeps it from passing as the closing one.
        const bool closed = end >= i + 2 && text[end - 1] == '"';
        const std::string_view body = text.substr(i + 1, end - i - 1 - (closed ? 1 : 0));
        const std::string content = Unescape(body);
        const size_t colon = SkipSpace(text, end);
        if (colon < text.size() && text[colon] == ':') {
            // A member's name.
            out.append(text.substr(i, colon + 1 - i));
            if (IsSecretName(content)) {
                const size_t value = SkipSpace(text, colon + 1);
                out.append(text.substr(colon + 1, value - colon - 1));
                const size_t valueEnd = ValueEnd(text, value);
                const bool quoted = value < text.size() && text[value] == '"';
                // The mask keeps the quotes of a string value: "token": "abc" becomes "token":
                // "***". A number, word or whole container becomes a bare ***, so
                // "token":{"a":[1]} ends as "token":***.
                out += quoted ? "\"" + std::string(kHidden) + "\"" : std::string(kHidden);
                i = valueEnd;
            } else {
                i = colon + 1;
            }
            continue;
        }
        // A string value, which may itself hold JSON text.
        const std::string hidden = HideSecrets(content);
        // Without a secret inside, the literal is copied exactly as written, not as Escape would
        // spell it.
        if (hidden == content) {
            out.append(text.substr(i, end - i));
        } else {
            out += '"';
            out += Escape(hidden);
            if (closed)
                out += '"';
        }
        i = end;
    }
    return out;
}
