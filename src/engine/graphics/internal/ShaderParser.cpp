/*
 * Turns the text of a shader or compute file into a ShaderDefinition in two steps. Includes are
 * first expanded into one flat list of lines that remember their file and number; then a single
 * pass over that list obeys the engine's own # directives and copies everything else into the text
 * of the current section. Text before the first pass is shared by all programs, and text between
 * #pass and its first program is shared by that pass. Errors are thrown as FormatError at the
 * first problem, so no half-read definition is returned.
 */
#include "engine/graphics/internal/ShaderParser.h"

#include <charconv>
#include <map>
#include <sstream>

#include "core/Embedded.h"
#include "core/Error.h"
#include "engine/graphics/Texture2D.h"

namespace gpu {

namespace {

// The limit also ends a chain of files that include each other in a circle.
constexpr int MaxIncludeDepth = 16;

// One line after the includes are expanded, with the place it came from, so that errors and #line
// point at the file that was really written.
struct Line {
    std::string text;
    std::string file;
    int number = 0;
};

// Splits at spaces, tabs and carriage returns. A quotation mark at the start of a word takes
// everything up to the next one, without the marks, so "My Shader" is one word and "" is an empty
// one. The error here has no place in it; callers catch it and add the file and line.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r'))
            ++at;
        if (at >= text.size())
            break;
        if (text[at] == '"') {
            const size_t end = text.find('"', at + 1);
            if (end == std::string_view::npos)
                throw FormatError("unclosed quotation mark");
            words.emplace_back(text.substr(at + 1, end - at - 1));
            at = end + 1;
            continue;
        }
        const size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t' && text[at] != '\r')
            ++at;
        words.emplace_back(text.substr(start, at - start));
    }
    return words;
}

// Appends the lines of source to the list, and calls itself where an #include stands so that the
// included lines take its place. This happens before any #if is looked at: an include in a
// switched-off branch is still read, and a file included twice is expanded twice.
void Expand(std::string_view source, const std::string& file, const ShaderIncludeResolver& resolver, int depth,
            std::vector<Line>& lines) {
    if (depth > MaxIncludeDepth)
        throw FormatError(file + ": includes nest deeper than " + std::to_string(MaxIncludeDepth));
    int number = 0;
    size_t at = 0;
    // The bound is inclusive so that empty source, or the empty rest after a final newline, still
    // yields one empty line. An #include on the last line leaves at one past the size, which ends
    // the loop.
    while (at <= source.size()) {
        size_t end = source.find('\n', at);
        if (end == std::string_view::npos)
            end = source.size();
        std::string text(source.substr(at, end - at));
        // Files with CRLF line ends give the same text as those with LF.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        ++number;
        at = end + 1;
        const size_t first = text.find_first_not_of(" \t");
        if (first != std::string::npos && text.compare(first, 8, "#include") == 0) {
            std::vector<std::string> words;
            try {
                words = Words(std::string_view(text).substr(first + 8));
            } catch (const FormatError& error) {
                throw FormatError(file + ":" + std::to_string(number) + ": " + error.what());
            }
            if (words.size() != 1)
                throw FormatError(file + ":" + std::to_string(number) + ": #include takes one quoted path");
            const std::string& path = words[0];
            std::optional<std::string> included;
            // Built-in files come first, so the resolver can't replace one of the same path. The
            // resolver may be unset, and then only built-in files are found.
            if (const auto builtIn = embedded::Find("shaders/" + path))
                included = std::string(*builtIn);
            else if (resolver)
                included = resolver(path);
            if (!included)
                throw FormatError(file + ":" + std::to_string(number) + ": no include file \"" + path + "\"");
            // Lines of the included file carry the path as it was written in the #include, and
            // count from 1 again.
            Expand(*included, path, resolver, depth + 1, lines);
            continue;
        }
        lines.push_back({std::move(text), file, number});
        if (end == source.size())
            break;
    }
}

// The whole word must be a number: "1.5" and "1e3" pass, while "1.0f" and "+1" fail, because
// from_chars takes neither a suffix nor a leading plus.
float Number(const std::string& word, const Line& line) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        throw FormatError(line.file + ":" + std::to_string(line.number) + ": \"" + word + "\" is not a number");
    return value;
}

[[noreturn]] void Fail(const Line& line, const std::string& message) {
    throw FormatError(line.file + ":" + std::to_string(line.number) + ": " + message);
}

// Reads a queue as a name, a name with an offset, or a plain number. "Transparent+100" splits at
// the sign into 3000 and 100 and gives 3100; "2450" matches no name and is read whole. Fractions
// are cut off.
int QueueValue(const std::string& word, const Line& line) {
    static const std::pair<const char*, int> names[] = {
        {"Background", 1000}, {"Geometry", 2000}, {"AlphaTest", 2450}, {"Transparent", 3000}, {"Overlay", 4000}};
    const size_t sign = word.find_first_of("+-");
    const std::string base = word.substr(0, sign);
    int value = -1;
    for (const auto& [name, queue] : names)
        if (base == name)
            value = queue;
    // No name matched, so the sign, if there is one, belongs to the number: "-5" arrives here and
    // is refused by the range.
    if (value < 0) {
        const float number = Number(word, line);
        if (number < 0 || number > 5000)
            Fail(line, "a queue runs from 0 to 5000");
        return static_cast<int>(number);
    }
    if (sign != std::string::npos) {
        const float offset = Number(word.substr(sign + 1), line);
        value += static_cast<int>(word[sign] == '+' ? offset : -offset);
    }
    return value;
}

bool OnOff(const std::vector<std::string>& words, const Line& line) {
    if (words.size() != 2 || (words[1] != "on" && words[1] != "off"))
        Fail(line, words[0] + " takes on or off");
    return words[1] == "on";
}

CompareFunction Compare(const std::string& word, const Line& line) {
    static const std::pair<const char*, CompareFunction> names[] = {
        {"never", CompareFunction::Never},     {"less", CompareFunction::Less},
        {"equal", CompareFunction::Equal},     {"lequal", CompareFunction::LEqual},
        {"greater", CompareFunction::Greater}, {"notequal", CompareFunction::NotEqual},
        {"gequal", CompareFunction::GEqual},   {"always", CompareFunction::Always}};
    for (const auto& [name, function] : names)
        if (word == name)
            return function;
    Fail(line, "unknown comparison \"" + word + "\"");
}

BlendFactor Blend(const std::string& word, const Line& line) {
    static const std::pair<const char*, BlendFactor> names[] = {
        {"zero", BlendFactor::Zero},         {"one", BlendFactor::One},
        {"srccolor", BlendFactor::SrcColor}, {"oneminussrccolor", BlendFactor::OneMinusSrcColor},
        {"srcalpha", BlendFactor::SrcAlpha}, {"oneminussrcalpha", BlendFactor::OneMinusSrcAlpha},
        {"dstcolor", BlendFactor::DstColor}, {"oneminusdstcolor", BlendFactor::OneMinusDstColor},
        {"dstalpha", BlendFactor::DstAlpha}, {"oneminusdstalpha", BlendFactor::OneMinusDstAlpha}};
    for (const auto& [name, factor] : names)
        if (word == name)
            return factor;
    Fail(line, "unknown blend factor \"" + word + "\"");
}

// Reads `#property name type default...`, where the type decides how many words must follow. For
// `#property _Tint color 1 0 0 1` there are seven words, so values is 4 and the numbers begin at
// words[3]. The size check comes first because values would wrap around with fewer than three
// words.
ShaderProperty Property(const std::vector<std::string>& words, const Line& line) {
    if (words.size() < 3)
        Fail(line, "#property takes a name, a type and a default");
    ShaderProperty property;
    property.name = words[1];
    property.id = Shader::PropertyToID(property.name);
    const std::string& type = words[2];
    const size_t values = words.size() - 3;
    PropertyValue& value = property.value;
    // Insists on the exact count, and leaves the components that a type doesn't use at 0, so a
    // float or int sits in x.
    auto numbers = [&](size_t count) {
        if (values != count)
            Fail(line, "a " + type + " property takes " + std::to_string(count) + " numbers");
        float result[4] = {};
        for (size_t i = 0; i < count; ++i)
            result[i] = Number(words[3 + i], line);
        return Vector4(result[0], result[1], result[2], result[3]);
    };
    if (type == "float" || type == "range") {
        value.kind = PropertyValue::Kind::Float;
        value.vector = numbers(1);
    } else if (type == "int") {
        value.kind = PropertyValue::Kind::Int;
        value.vector = numbers(1);
    } else if (type == "vector") {
        value.kind = PropertyValue::Kind::Vector;
        value.vector = numbers(4);
    } else if (type == "color") {
        // The numbers are kept as written, without conversion from sRGB.
        value.kind = PropertyValue::Kind::Color;
        value.vector = numbers(4);
    } else if (type == "texture") {
        value.kind = PropertyValue::Kind::Texture;
        if (values != 1)
            Fail(line, "a texture property takes white, black, gray or bump");
        const std::string& name = words[3];
        if (name == "white")
            value.texture = Texture2D::whiteTexture();
        else if (name == "black")
            value.texture = Texture2D::blackTexture();
        else if (name == "gray" || name == "grey")
            value.texture = Texture2D::grayTexture();
        else if (name == "bump")
            value.texture = Texture2D::normalTexture();
        else
            Fail(line, "a texture property takes white, black, gray or bump");
    } else {
        Fail(line, "unknown property type \"" + type + "\"");
    }
    return property;
}

// Tells the directives that are passed on to the GLSL compiler from the engine's own. Whatever is
// missing here must be handled in ParseShader, or it is refused as unknown; #version is one such.
// #include needs no entry, since Expand has already replaced it.
bool IsGlslDirective(const std::string& word) {
    static const char* names[] = {"#define", "#undef", "#if",    "#ifdef",  "#ifndef",    "#else",
                                  "#elif",   "#endif", "#error", "#pragma", "#extension", "#line"};
    for (const char* name : names)
        if (word == name)
            return true;
    return false;
}

// Gives the next line its number in the source file. The file's name isn't carried.
std::string LineDirective(const Line& line) {
    return "#line " + std::to_string(line.number) + "\n";
}

} // namespace

ShaderDefinition ParseShader(std::string_view source, const std::string& fileName,
                             const ShaderIncludeResolver& resolver) {
    std::vector<Line> lines;
    Expand(source, fileName, resolver, 0, lines);

    ShaderDefinition shader;
    shader.fileName = fileName;
    shader.name = fileName;
    // Where plain text goes at the moment. State directives such as #cull leave it alone, so they
    // may stand between lines of a program without ending it.
    enum class Section { Common, PassCommon, Vertex, Fragment, Compute } section = Section::Common;
    std::string common;
    std::string passCommon;
    // Points into shader.passes, and is null until the first #pass; that is also how directives
    // tell file scope from pass scope.
    ShaderPass* pass = nullptr;
    // Where each text's last line came from, to mark the jumps with #line.
    std::map<const std::string*, std::pair<std::string, int>> lastLines;
    auto append = [&](std::string& text, const Line& line) {
        auto& [file, number] = lastLines[&text];
        if (text.empty() || file != line.file || number + 1 != line.number)
            text += LineDirective(line);
        file = line.file;
        number = line.number;
        text += line.text;
        text += '\n';
    };
    // Needed because the name already holds the file name as a default and can't show whether
    // #shader was seen.
    bool sawShader = false;

    for (size_t index = 0; index < lines.size(); ++index) {
        const Line& line = lines[index];
        const size_t first = line.text.find_first_not_of(" \t");
        const bool directive = first != std::string::npos && line.text[first] == '#';
        std::vector<std::string> words;
        // Only lines that start with # are split, so quotation marks in ordinary code or comments
        // can't cause an error. The first word then always exists, as it begins with the #.
        if (directive) {
            try {
                words = Words(std::string_view(line.text).substr(first));
            } catch (const FormatError& error) {
                Fail(line, error.what());
            }
        }
        if (directive && words[0] == "#pragma" && words.size() >= 2 && words[1] == "kernel") {
            if (words.size() != 3)
                Fail(line, "#pragma kernel takes one name");
            for (const ComputeKernel& kernel : shader.kernels)
                if (kernel.name == words[2])
                    Fail(line, "the kernel " + words[2] + " appears twice");
            shader.kernels.push_back({words[2]});
            // Only the first kernel opens the section and sets its line; later ones add a name,
            // and all share one text.
            if (section != Section::Compute) {
                section = Section::Compute;
                shader.computeLine = line.number;
            }
            continue;
        }
        // Blank lines are copied as well, which keeps the numbering unbroken and spares a #line.
        if (!directive || IsGlslDirective(words[0])) {
            switch (section) {
            case Section::Common:
            case Section::Compute:
                append(section == Section::Compute ? shader.computeSource : common, line);
                break;
            case Section::PassCommon:
                append(passCommon, line);
                break;
            case Section::Vertex:
                append(pass->vertex, line);
                break;
            case Section::Fragment:
                append(pass->fragment, line);
                break;
            }
            continue;
        }
        const std::string& name = words[0];
        // The sections for vertex and fragment text are entered only after this check, so pass is
        // not null when their lines are appended.
        auto needPass = [&] {
            if (!pass)
                Fail(line, name + " belongs in a #pass");
        };
        if (name == "#shader") {
            if (words.size() != 2)
                Fail(line, "#shader takes one name");
            if (sawShader)
                Fail(line, "a second #shader");
            sawShader = true;
            shader.name = words[1];
        } else if (name == "#queue") {
            if (words.size() != 2)
                Fail(line, "#queue takes one value");
            shader.renderQueue = QueueValue(words[1], line);
        } else if (name == "#tag") {
            if (words.size() != 3)
                Fail(line, "#tag takes a name and a value");
            // Before the first #pass a tag belongs to the whole file, after it to the current
            // pass.
            auto& tags = pass ? pass->tags : shader.tags;
            tags.emplace_back(words[1], words[2]);
        } else if (name == "#property") {
            if (pass)
                Fail(line, "#property comes before the first #pass");
            ShaderProperty property = Property(words, line);
            // Compares ids rather than names, since values are looked up by id.
            for (const ShaderProperty& other : shader.properties)
                if (other.id == property.id)
                    Fail(line, "the property " + property.name + " appears twice");
            shader.properties.push_back(std::move(property));
        } else if (name == "#pass") {
            if (words.size() > 2)
                Fail(line, "#pass takes at most a name");
            // Checked when the next pass begins, and once more after the loop for the last one.
            if (pass && (pass->vertex.empty() || pass->fragment.empty()))
                Fail(line, "the pass before this one lacks #vertex or #fragment");
            shader.passes.emplace_back();
            // Must be taken again after each emplace_back, since growing the vector can move the
            // passes.
            pass = &shader.passes.back();
            pass->name = words.size() == 2 ? words[1] : "";
            // Shared text of one pass must not leak into the next; common stays.
            passCommon.clear();
            section = Section::PassCommon;
        } else if (name == "#cull") {
            needPass();
            if (words.size() != 2)
                Fail(line, "#cull takes back, front or off");
            if (words[1] == "back")
                pass->state.cull = CullMode::Back;
            else if (words[1] == "front")
                pass->state.cull = CullMode::Front;
            else if (words[1] == "off")
                pass->state.cull = CullMode::Off;
            else
                Fail(line, "#cull takes back, front or off");
        } else if (name == "#zwrite") {
            needPass();
            pass->state.zWrite = OnOff(words, line);
        } else if (name == "#colormask") {
            needPass();
            pass->state.colorMask = OnOff(words, line);
        } else if (name == "#ztest") {
            needPass();
            if (words.size() != 2)
                Fail(line, "#ztest takes one comparison");
            pass->state.zTest = Compare(words[1], line);
        } else if (name == "#blend") {
            needPass();
            if (words.size() == 2 && words[1] == "off") {
                pass->state.blend = false;
            } else if (words.size() == 3) {
                pass->state.blend = true;
                pass->state.sourceBlend = Blend(words[1], line);
                pass->state.destinationBlend = Blend(words[2], line);
            } else {
                Fail(line, "#blend takes off, or a source and a destination factor");
            }
        } else if (name == "#offset") {
            needPass();
            if (words.size() != 3)
                Fail(line, "#offset takes a factor and units");
            pass->state.offsetFactor = Number(words[1], line);
            pass->state.offsetUnits = Number(words[2], line);
        } else if (name == "#keywords") {
            needPass();
            if (words.size() < 2)
                Fail(line, "#keywords takes one or more names");
            std::vector<int> set;
            // "_" becomes 0, meaning no keyword, so `#keywords _ FOG` gives a set of 0 and the id
            // of FOG. Keywords draw their ids from the same function as properties.
            for (size_t i = 1; i < words.size(); ++i)
                set.push_back(words[i] == "_" ? 0 : Shader::PropertyToID(words[i]));
            pass->keywordSets.push_back(std::move(set));
        } else if (name == "#vertex" || name == "#fragment") {
            needPass();
            if (words.size() != 1)
                Fail(line, name + " takes nothing");
            std::string& text = name == "#vertex" ? pass->vertex : pass->fragment;
            if (!text.empty())
                Fail(line, "a second " + name + " in the pass");
            // The program starts with a copy of both shared texts. They are complete by now: once
            // a pass has begun nothing is added to common, and after its first program nothing to
            // passCommon.
            text = common + passCommon;
            if (name == "#vertex")
                pass->vertexLine = line.number;
            else
                pass->fragmentLine = line.number;
            section = name == "#vertex" ? Section::Vertex : Section::Fragment;
        } else {
            Fail(line, "unknown directive " + name);
        }
    }
    if (pass && (pass->vertex.empty() || pass->fragment.empty()))
        throw FormatError(fileName + ": the last pass lacks #vertex or #fragment");
    // Text before the first kernel went to common, and is put in front only now, when it is
    // certain that the file has kernels.
    if (!shader.kernels.empty())
        shader.computeSource = common + shader.computeSource;
    if (!shader.kernels.empty() && !shader.passes.empty())
        throw FormatError(fileName + ": a file has passes or kernels, not both");
    // Done at the end because a #tag may stand anywhere in its pass. If LightMode is given twice,
    // the last one counts.
    for (ShaderPass& each : shader.passes) {
        std::string lightMode = "Always";
        for (const auto& [key, value] : each.tags)
            if (key == "LightMode")
                lightMode = value;
        each.lightModeId = Shader::PropertyToID(lightMode);
    }
    return shader;
}

} // namespace gpu
