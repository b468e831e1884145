/*
 * Drives OpenGL ES 3.1 through one shared State, `g`, whose context comes from EGL without a
 * window or from SDL with one. A draw picks its variant's keywords, takes that program from a
 * cache or compiles it, applies the render state, fills the uniforms from property sheets and
 * issues the GL call. Framebuffers are cached by the addresses of their surfaces and programs by
 * the address of their shader, so the destructors at the end must drop those entries. Open comes
 * before work that touches GL; Close puts `g` back to its defaults, after which the destructors
 * leave GL alone.
 */
#include "engine/graphics/internal/Device.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include "core/Error.h"
#include "core/Log.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/MeshDraw.h"
#include "engine/graphics/Texture2D.h"

namespace gpu {

const PropertySheet& GlobalProperties();

// Throws unconditionally: the caller tests for an open device first and comes here when there is
// none. `operation` becomes the start of the message.
void RequireDevice(const char* operation) {
    throw StateError(std::string(operation) + " needs the graphics device, and none is open");
}

} // namespace gpu

namespace gpu::device {

namespace {

// One active uniform as Introspect found it. `id` is the property id of the name without its
// "[0]", `size` is above 1 for arrays, and `unit` stays -1 unless the uniform is a sampler, which
// is how SetUniforms tells textures from plain values.
struct Uniform {
    GLint location = -1;
    GLenum type = 0;
    GLint size = 1;
    int id = 0;
    /// One of the values the engine gives itself, or 0.
    int builtin = 0;
    int unit = -1;
};

// The values that SetUniforms can take from the draw request instead of a property sheet. Two are
// handled apart: Time has no case there and so goes on to the ordinary property lookup, and
// Instances is skipped because Draw uploads its matrices batch by batch.
enum Builtin { None, ObjectToWorld, WorldToObject, MatrixV, MatrixP, MatrixVP, CameraPosition, Time, Instances };

/// A shader, a pass (or -1 - kernel) and the variant's keywords.
using ProgramKey = std::tuple<const ShaderDefinition*, int, std::vector<int>>;

// A cache entry, kept for failures too: with `failed` set, `program` is 0 and later requests for
// the same key neither compile nor log again.
struct Program {
    GLuint program = 0;
    std::vector<Uniform> uniforms;
    /// Storage blocks: property id and binding.
    std::vector<std::pair<int, GLuint>> blocks;
    bool failed = false;
};

/// A built-in program of one colour or of the vertex colours, with its two matrices' locations.
struct SimpleProgram {
    GLuint program = 0;
    GLint objectToWorld = -1;
    GLint matrixVP = -1;
};

// Everything that lives as long as the open device. `color` and `depth` are the current target and
// own nothing; they may point at the screen's surfaces, which the two unique pointers own, or at a
// caller's. The framebuffer maps hold raw surface addresses, so an entry must go before its
// surface does, or a new surface at the same address would find a framebuffer of deleted textures.
struct State {
    Kind kind = Kind::None;
    SDL_Window* window = nullptr;
    SDL_GLContext sdlContext = nullptr;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    std::string name = "None";
    int maxTextureSize = Texture::MaxSize;
    int maxSamples = 1;

    int live = 0;
    int64_t created = 0;
    int drawCalls = 0;
    int drawsThisFrame = 0;

    std::unique_ptr<Surface> screenColor;
    std::unique_ptr<Surface> screenDepth;
    Surface* color = nullptr;
    Surface* depth = nullptr;
    std::map<std::pair<const Surface*, const Surface*>, GLuint> framebuffers;
    /// Those with two colour attachments, by the first, the second and the depth.
    std::map<std::tuple<const Surface*, const Surface*, const Surface*>, GLuint> pairedFramebuffers;
    Rect viewport;

    std::map<ProgramKey, Program> programs;
    std::map<const ShaderDefinition*, std::vector<ProgramKey>> programsOf;
    SimpleProgram errorProgram;
    SimpleProgram colorProgram;
    GLuint immediateArray = 0;
    GLuint immediateBuffer = 0;
    /// A window's: the copy of the screen into the window, and its empty vertex array.
    GLuint presentProgram = 0;
    GLint presentScreen = -1;
    GLuint presentArray = 0;
};

// Never destroyed: a shader held by a static can go after this file's statics, and it still asks for its programs.
State& g = *new State;

// Counts a GL object made here: a texture, buffer, vertex array, framebuffer or linked program.
// Shader objects are left out, since Link deletes them straight after linking. Code that deletes a
// counted object calls Freed once for it, or LiveObjects drifts; `created` does not go down with
// it.
void Made() {
    ++g.live;
    ++g.created;
}

void Freed() {
    --g.live;
}

GLuint NewFramebuffer() {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    Made();
    return framebuffer;
}

// Deletes the cached framebuffers that use `surface` in some role, colour or depth, single or
// paired. ~Surface calls this before it deletes the texture. Erasing goes on from the iterator
// that `erase` returns, because the erased one is no longer valid.
void DropFramebuffersOf(const Surface* surface) {
    for (auto it = g.framebuffers.begin(); it != g.framebuffers.end();) {
        if (it->first.first == surface || it->first.second == surface) {
            glDeleteFramebuffers(1, &it->second);
            Freed();
            it = g.framebuffers.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = g.pairedFramebuffers.begin(); it != g.pairedFramebuffers.end();) {
        const auto& [first, second, depth] = it->first;
        if (first == surface || second == surface || depth == surface) {
            glDeleteFramebuffers(1, &it->second);
            Freed();
            it = g.pairedFramebuffers.erase(it);
        } else {
            ++it;
        }
    }
}

// How a format is stored on the device (`internal`) and how its texels lie in client memory
// (`format`, `type`, `bytes` per texel). The two sizes can differ: R11G11B10F is packed into 4
// bytes on the device but is handed over as three half floats, 6 bytes.
struct FormatInfo {
    GLenum internal;
    GLenum format;
    GLenum type;
    int bytes;
};

// A format without a case of its own is treated as Depth32F, so a new SurfaceFormat needs a case
// here before CreateSurface can store it properly.
FormatInfo Info(SurfaceFormat format) {
    switch (format) {
    case SurfaceFormat::RGBA8:
        return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4};
    case SurfaceFormat::SRGBA8:
        return {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 4};
    case SurfaceFormat::R8:
        return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1};
    case SurfaceFormat::RG8:
        return {GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2};
    case SurfaceFormat::RGBA16F:
        return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8};
    case SurfaceFormat::RGBA32F:
        return {GL_RGBA32F, GL_RGBA, GL_FLOAT, 16};
    case SurfaceFormat::R16F:
        return {GL_R16F, GL_RED, GL_HALF_FLOAT, 2};
    case SurfaceFormat::R32F:
        return {GL_R32F, GL_RED, GL_FLOAT, 4};
    case SurfaceFormat::RG16F:
        return {GL_RG16F, GL_RG, GL_HALF_FLOAT, 4};
    case SurfaceFormat::RG32F:
        return {GL_RG32F, GL_RG, GL_FLOAT, 8};
    case SurfaceFormat::R11G11B10F:
        return {GL_R11F_G11F_B10F, GL_RGB, GL_HALF_FLOAT, 6};
    case SurfaceFormat::Depth24:
        return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4};
    case SurfaceFormat::Depth32F:
    default:
        return {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, 4};
    }
}

/// Each line of a driver's log as "file:line: message", where the driver names the line as "0:LINE".
std::string WithFileAndLine(const std::string& file, const std::string& message) {
    // For file "a.shader", the line "0:12(5): error: bad" has its mark at 0 and its digits "12" at
    // 2 and 3; the text is then taken from after the next colon, which gives "a.shader:12: error:
    // bad". Whatever stands before the mark, such as "ERROR: ", is dropped. A line without "0:"
    // and a digit after it gets just the file name in front, and empty lines vanish.
    std::string out;
    size_t at = 0;
    while (at < message.size()) {
        size_t end = message.find('\n', at);
        if (end == std::string::npos)
            end = message.size();
        const std::string line = message.substr(at, end - at);
        at = end + 1;
        if (line.empty())
            continue;
        const size_t mark = line.find("0:");
        size_t digits = mark == std::string::npos ? 0 : mark + 2;
        // The cast matters: `isdigit` is undefined for negative values, which a plain char can
        // hold when the driver's message is not ASCII.
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])))
            ++digits;
        if (mark != std::string::npos && digits > mark + 2) {
            size_t rest = line.find(':', digits);
            rest = rest == std::string::npos ? digits : rest + 1;
            while (rest < line.size() && line[rest] == ' ')
                ++rest;
            out += file + ":" + line.substr(mark + 2, digits - mark - 2) + ": " + line.substr(rest) + "\n";
        } else {
            out += file + ": " + line + "\n";
        }
    }
    return out;
}

/// The compiler's or the linker's messages about a shader or a program.
template <class GetParameter, class GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    // GL's length counts the closing zero, and it is 0 when there is no log. The string therefore
    // gets at least one byte, which stays zero in that case, and the resize to `strlen` cuts the
    // terminator off again. The two getters are parameters because GL has separate functions for
    // shaders and programs.
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::string message(static_cast<size_t>(std::max(length, 1)), '\0');
    getLog(object, length, nullptr, message.data());
    message.resize(std::strlen(message.c_str()));
    return message;
}

// Returns the shader object, or 0 after adding the driver's messages to `log` and deleting the
// object. On success the caller owns the shader until it passes it to Link or deletes it itself,
// as ProgramFor does when just one of two stages compiles.
GLuint Compile(GLenum stage, const std::string& source, const std::string& file, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log += WithFileAndLine(file, InfoLog(shader, glGetShaderiv, glGetShaderInfoLog));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Takes over the shaders: they are detached and deleted whether or not linking succeeds, so the
// caller must not use them afterwards. Returns 0 with the reason added to `log` on failure; only a
// program that linked is counted by Made.
GLuint Link(std::initializer_list<GLuint> shaders, std::string& log, const std::string& file) {
    const GLuint program = glCreateProgram();
    for (const GLuint shader : shaders)
        glAttachShader(program, shader);
    glLinkProgram(program);
    for (const GLuint shader : shaders) {
        glDetachShader(program, shader);
        glDeleteShader(shader);
    }
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        log += file + ": " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program);
        return 0;
    }
    Made();
    return program;
}

// The lines put before a stage's source. `#version` has to be the first line for GLSL ES to accept
// it, so a source that follows cannot bring its own. Stage "VERTEX" with the keyword INSTANCING_ON
// gives "#version 310 es", "#define VERTEX 1" and "#define INSTANCING_ON 1"; the id 0 stands for
// no keyword and adds nothing.
std::string Preamble(const std::vector<int>& keywords, const char* stage) {
    std::string text = "#version 310 es\n";
    text += std::string("#define ") + stage + " 1\n";
    for (const int keyword : keywords)
        if (keyword != 0)
            text += "#define " + Shader::IDToName(keyword) + " 1\n";
    return text;
}

// `fragmentColor` is a GLSL expression pasted into the fragment shader: a constant for the error
// program, "v_color" for the one that shows vertex colours. Locations 0 and 3 must agree with the
// vertex layout set up in CreateMeshBuffers and DrawImmediate. A failure throws, as there is
// nothing simpler to fall back on.
SimpleProgram MakeSimpleProgram(const char* fragmentColor) {
    const std::string vertex = std::string("#version 310 es\n") +
                               "layout(location = 0) in vec3 a_position;\n"
                               "layout(location = 3) in vec4 a_color;\n"
                               "uniform mat4 morvane_ObjectToWorld;\nuniform mat4 morvane_MatrixVP;\n"
                               "out vec4 v_color;\n"
                               "void main() { v_color = a_color; gl_Position = morvane_MatrixVP * "
                               "(morvane_ObjectToWorld * vec4(a_position, 1.0)); }\n";
    const std::string fragment = std::string("#version 310 es\nprecision mediump float;\nin vec4 v_color;\n") +
                                 "out vec4 fragColor;\nvoid main() { fragColor = " + fragmentColor + "; }\n";
    std::string log;
    const GLuint v = Compile(GL_VERTEX_SHADER, vertex, "built-in", log);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fragment, "built-in", log);
    const GLuint program = v && f ? Link({v, f}, log, "built-in") : 0;
    if (!program)
        throw Error("the built-in program does not compile: " + log);
    return {program, glGetUniformLocation(program, "morvane_ObjectToWorld"),
            glGetUniformLocation(program, "morvane_MatrixVP")};
}

/// The copy of the screen into a window. The window's framebuffer holds colours as they are shown, but the screen is
/// an sRGB texture, which a blit or a plain read turns back into linear light: this encodes it again.
GLuint MakePresentProgram() {
    // One triangle covers the window without a vertex buffer. Vertex ids 0, 1 and 2 give the
    // corners (0,0), (2,0) and (0,2), hence the positions (-1,-1), (3,-1) and (-1,3); what sticks
    // out is clipped, and `v_uv` runs from 0 to 1 across the visible part.
    const char* vertex = "#version 310 es\n"
                         "out vec2 v_uv;\n"
                         "void main() {\n"
                         "    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
                         "    v_uv = corner;\n"
                         "    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);\n"
                         "}\n";
    // The sRGB curve has two pieces: below 0.0031308 the value is multiplied by 12.92, so 0.001
    // becomes 0.01292, and from there on the power curve applies, so 0.5 becomes about 0.735.
    // `step` picks the piece for each channel by itself. Alpha is passed on unchanged, since sRGB
    // textures keep it linear.
    const char* fragment = "#version 310 es\n"
                           "precision highp float;\n"
                           "uniform sampler2D u_screen;\n"
                           "in vec2 v_uv;\n"
                           "out vec4 fragColor;\n"
                           "void main() {\n"
                           "    vec4 linear = clamp(texture(u_screen, v_uv), 0.0, 1.0);\n"
                           "    vec3 curve = 1.055 * pow(linear.rgb, vec3(1.0 / 2.4)) - 0.055;\n"
                           "    vec3 encoded = mix(linear.rgb * 12.92, curve, step(vec3(0.0031308), linear.rgb));\n"
                           "    fragColor = vec4(encoded, linear.a);\n"
                           "}\n";
    std::string log;
    const GLuint v = Compile(GL_VERTEX_SHADER, vertex, "built-in", log);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fragment, "built-in", log);
    const GLuint program = v && f ? Link({v, f}, log, "built-in") : 0;
    if (!program)
        throw Error("the built-in program does not compile: " + log);
    return program;
}

/// Draws with the model and view-projection matrices of `request`.
void UseSimpleProgram(const SimpleProgram& program, const DrawRequest& request) {
    // The program has to be in use first, because glUniform calls write to the current program.
    // Passing the address of `m00` makes GL read 16 floats from there, and GL_FALSE means that
    // they are taken column by column.
    glUseProgram(program.program);
    const Matrix4x4 viewProjection = request.projection * request.view;
    glUniformMatrix4fv(program.objectToWorld, 1, GL_FALSE, &request.model.m00);
    glUniformMatrix4fv(program.matrixVP, 1, GL_FALSE, &viewProjection.m00);
}

// Names are compared whole. GL reports an array uniform with "[0]" at its end, which is why the
// instances' entry has it and why Introspect calls this before cutting that suffix off.
int BuiltinOf(const std::string& name) {
    static const std::pair<const char*, int> names[] = {{"morvane_ObjectToWorld", ObjectToWorld},
                                                        {"morvane_WorldToObject", WorldToObject},
                                                        {"morvane_MatrixV", MatrixV},
                                                        {"morvane_MatrixP", MatrixP},
                                                        {"morvane_MatrixVP", MatrixVP},
                                                        {"_WorldSpaceCameraPos", CameraPosition},
                                                        {"_Time", Time},
                                                        {"morvane_Instances[0]", Instances}};
    for (const auto& [builtin, value] : names)
        if (name == builtin)
            return value;
    return None;
}

// Reads from a freshly linked program what SetUniforms needs at each draw, so that no name is
// looked up while drawing. ProgramFor and Dispatch run it once for a program, right after linking.
void Introspect(Program& program) {
    GLint count = 0;
    glGetProgramiv(program.program, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLsizei length = 0;
        Uniform uniform;
        glGetActiveUniform(program.program, static_cast<GLuint>(i), sizeof name, &length, &uniform.size, &uniform.type,
                           name);
        std::string text(name, static_cast<size_t>(length));
        // Uniforms inside a block are listed as active too but have no location, so they are left
        // out here; their values come from the bound buffer.
        uniform.location = glGetUniformLocation(program.program, text.c_str());
        if (uniform.location < 0)
            continue;
        uniform.builtin = BuiltinOf(text);
        if (text.size() > 3 && text.ends_with("[0]"))
            text.resize(text.size() - 3);
        uniform.id = Shader::PropertyToID(text);
        // Samplers get texture units in the order found: the first 0, the second 1 and so on,
        // counted per program. A sampler type missing from this list would keep unit -1, and
        // SetUniforms would then treat it as a plain value and bind no texture.
        if (uniform.type == GL_SAMPLER_2D || uniform.type == GL_SAMPLER_2D_SHADOW ||
            uniform.type == GL_SAMPLER_2D_MULTISAMPLE || uniform.type == GL_SAMPLER_2D_ARRAY ||
            uniform.type == GL_SAMPLER_3D)
            uniform.unit = unit++;
        program.uniforms.push_back(uniform);
    }
    GLint blocks = 0;
    glGetProgramInterfaceiv(program.program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &blocks);
    for (GLint i = 0; i < blocks; ++i) {
        char name[256] = {};
        GLsizei length = 0;
        glGetProgramResourceName(program.program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), sizeof name, &length,
                                 name);
        // ES cannot rebind a storage block, so each keeps the binding that its declaration gives it.
        const GLenum property = GL_BUFFER_BINDING;
        GLint binding = 0;
        glGetProgramResourceiv(program.program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), 1, &property, 1,
                               nullptr, &binding);
        program.blocks.emplace_back(Shader::PropertyToID(std::string(name, static_cast<size_t>(length))),
                                    static_cast<GLuint>(binding));
    }
}

// A keyword is on if the material lists it or if the global sheet holds it with a true value. A
// material can thus switch a keyword on but cannot switch off one that is on globally.
bool KeywordOn(int id, const PropertySheet* material) {
    if (material && material->keywords.contains(id))
        return true;
    const auto global = GlobalProperties().keywords.find(id);
    return global != GlobalProperties().keywords.end() && global->second;
}

/// The keywords of a draw's variant, in storage that is kept from draw to draw.
const std::vector<int>& Variant(const ShaderPass& pass, const PropertySheet* material, bool instanced) {
    // At most one keyword comes from each set: the first in the set's order that is on. With a set
    // of 0, A and B, B alone chooses B, while A and B together choose A; with neither on the set
    // adds nothing. The order of sets is fixed by the pass, so equal choices give equal program
    // keys. The result refers to static storage that the next call overwrites, so it must be used
    // or copied before then.
    static const int instancingOn = Shader::PropertyToID("INSTANCING_ON");
    static std::vector<int> chosen;
    chosen.clear();
    for (const std::vector<int>& set : pass.keywordSets) {
        for (const int keyword : set) {
            if (keyword != 0 && KeywordOn(keyword, material)) {
                chosen.push_back(keyword);
                break;
            }
        }
    }
    if (instanced)
        chosen.push_back(instancingOn);
    return chosen;
}

// Returns the program of a variant, compiling it at first use, or null if it does not compile. The
// pointer leads into a std::map and stays valid as other programs are added, until ForgetShader or
// Close removes the entry. `passIndex` must be a valid index into the shader's passes, as it is
// not checked here.
Program* ProgramFor(const ShaderDefinition& shader, int passIndex, const std::vector<int>& keywords) {
    // Looked up through a key whose storage is kept, so that finding a program allocates nothing.
    static ProgramKey lookup;
    std::get<0>(lookup) = &shader;
    std::get<1>(lookup) = passIndex;
    std::get<2>(lookup).assign(keywords.begin(), keywords.end());
    const ProgramKey& key = lookup;
    auto found = g.programs.find(key);
    if (found != g.programs.end())
        return found->second.failed ? nullptr : &found->second;
    // The entry is made before compiling, so a failure is remembered as well and is logged once
    // rather than at every draw. The key is copied here and into `programsOf`, which lets
    // ForgetShader find the variants of a shader without searching the whole map.
    Program& program = g.programs[key];
    g.programsOf[&shader].push_back(key);
    const ShaderPass& pass = shader.passes[static_cast<size_t>(passIndex)];
    std::string log;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, Preamble(keywords, "VERTEX") + pass.vertex, shader.fileName, log);
    const GLuint fragment =
        Compile(GL_FRAGMENT_SHADER, Preamble(keywords, "FRAGMENT") + pass.fragment, shader.fileName, log);

    // Link deletes both shaders itself. When a stage has failed Link is not called, so the one
    // that did compile has to be deleted here.
    if (vertex && fragment) {
        program.program = Link({vertex, fragment}, log, shader.fileName);
    } else {
        if (vertex)
            glDeleteShader(vertex);
        if (fragment)
            glDeleteShader(fragment);
    }
    if (!program.program) {
        program.failed = true;
        logging::Error("shader " + shader.name + ", pass " + std::to_string(passIndex) + ": " + log);
        return nullptr;
    }
    Introspect(program);
    return &program;
}

// The draw's own block goes before the material, and the material before the globals. The first
// sheet that has the id wins, and null means that none has it.
const PropertyValue* Lookup(int id, const PropertySheet* block, const PropertySheet* material) {
    if (block)
        if (const PropertyValue* value = block->Find(id))
            return value;
    if (material)
        if (const PropertyValue* value = material->Find(id))
            return value;
    return GlobalProperties().Find(id);
}

// Colours in a property sheet are converted to linear before they reach a shader; values of other
// kinds pass unchanged. A vector meant as a colour but stored under another kind is therefore not
// converted.
Vector4 VectorOf(const PropertyValue& value) {
    if (value.kind == PropertyValue::Kind::Color) {
        const Color linear = Color(value.vector).linear();
        return {linear.r, linear.g, linear.b, linear.a};
    }
    return value.vector;
}

GLenum Compare(CompareFunction function) {
    switch (function) {
    case CompareFunction::Never:
        return GL_NEVER;
    case CompareFunction::Less:
        return GL_LESS;
    case CompareFunction::Equal:
        return GL_EQUAL;
    case CompareFunction::Greater:
        return GL_GREATER;
    case CompareFunction::NotEqual:
        return GL_NOTEQUAL;
    case CompareFunction::GEqual:
        return GL_GEQUAL;
    case CompareFunction::Always:
        return GL_ALWAYS;
    case CompareFunction::LEqual:
    default:
        return GL_LEQUAL;
    }
}

GLenum Factor(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::SrcColor:
        return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor:
        return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor:
        return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha:
        return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::One:
    default:
        return GL_ONE;
    }
}

GLenum Operation(StencilOp operation) {
    switch (operation) {
    case StencilOp::Zero:
        return GL_ZERO;
    case StencilOp::Replace:
        return GL_REPLACE;
    case StencilOp::IncrementSaturate:
        return GL_INCR;
    case StencilOp::DecrementSaturate:
        return GL_DECR;
    case StencilOp::Invert:
        return GL_INVERT;
    case StencilOp::IncrementWrap:
        return GL_INCR_WRAP;
    case StencilOp::DecrementWrap:
        return GL_DECR_WRAP;
    case StencilOp::Keep:
    default:
        return GL_KEEP;
    }
}

// Sets every piece of state that a pass can describe, switching off what it does not use, because
// GL keeps the state of the draw before. EndFrame and Clear change some of the same switches
// without putting them back and rely on this to set them anew for the next draw.
void ApplyState(const RenderState& state, bool invert) {
    if (state.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(state.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    // A triangle faces the side from which it runs clockwise; a mirrored view turns that round.
    glFrontFace(invert ? GL_CCW : GL_CW);
    // The depth test stays enabled even for a pass that ignores depth, which uses Always instead:
    // with the test disabled GL would not write depth either, whatever the depth mask says.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(Compare(state.zTest));
    glDepthMask(state.zWrite ? GL_TRUE : GL_FALSE);
    if (state.blend) {
        glEnable(GL_BLEND);
        glBlendFunc(Factor(state.sourceBlend), Factor(state.destinationBlend));
    } else {
        glDisable(GL_BLEND);
    }
    const GLboolean mask = state.colorMask ? GL_TRUE : GL_FALSE;
    glColorMask(mask, mask, mask, mask);
    // An offset with both values 0 would change nothing, so the feature is then turned off.
    if (state.offsetFactor != 0.0f || state.offsetUnits != 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(state.offsetFactor, state.offsetUnits);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (state.stencil) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(Compare(state.stencilCompare), state.stencilReference, state.stencilReadMask);
        glStencilOp(Operation(state.stencilFail), Operation(state.stencilZFail), Operation(state.stencilPass));
        glStencilMask(state.stencilWriteMask);
    } else {
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xff);
    }
}

// Leaves the texture bound to the uniform's unit and tells the sampler which unit that is. A
// missing property and a property without a texture both give the black texture, so a shader does
// not sample what an earlier draw left on the unit.
void BindTexture(const Uniform& uniform, const PropertyValue* value) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.unit));
    Ref<Texture> texture = value ? value->texture : nullptr;
    if (!texture)
        texture = Texture2D::blackTexture();
    // A multisampled sampler needs the surface with its samples; the other sampler types get the
    // one for ordinary sampling.
    Surface& surface =
        uniform.type == GL_SAMPLER_2D_MULTISAMPLE ? texture->MultisampledSurface() : texture->SampledSurface();
    glBindTexture(surface.target, surface.texture);
    // ApplySampler changes whatever is bound to GL_TEXTURE_2D on the active unit, so it has to
    // follow the bind. Multisampled textures have no filter or wrap settings, and volumes got
    // theirs in CreateVolume.
    if (surface.target == GL_TEXTURE_2D)
        ApplySampler(surface, texture->filterMode, texture->wrapModeU, texture->wrapModeV);
    glUniform1i(uniform.location, uniform.unit);
}

// Expects `program` to be in use. Built-in values come from the request and the rest from Lookup.
// A property that no sheet has is set to zero and not skipped, because a program keeps its
// uniforms between draws and the value of the last draw would show through.
void SetUniforms(const Program& program, const DrawRequest& request) {
    const Matrix4x4 viewProjection = request.projection * request.view;
    for (const Uniform& uniform : program.uniforms) {
        switch (uniform.builtin) {
        case ObjectToWorld:
            glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &request.model.m00);
            continue;
        // Inverted for programs that use it, so other draws do not pay for the inverse.
        case WorldToObject: {
            const Matrix4x4 inverse = request.model.inverse();
            glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &inverse.m00);
            continue;
        }
        case MatrixV:
            glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &request.view.m00);
            continue;
        case MatrixP:
            glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &request.projection.m00);
            continue;
        case MatrixVP:
            glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &viewProjection.m00);
            continue;
        // The view matrix maps the world to the camera, so the translation of its inverse is the
        // camera's place in the world.
        case CameraPosition: {
            const Vector3 position = request.view.inverse().GetPosition();
            glUniform3f(uniform.location, position.x, position.y, position.z);
            continue;
        }
        case Instances:
            continue;
        default:
            break;
        }
        if (uniform.unit >= 0) {
            BindTexture(uniform, Lookup(uniform.id, request.block, request.material));
            continue;
        }
        const PropertyValue* value = Lookup(uniform.id, request.block, request.material);
        static const PropertyValue zero;
        if (!value)
            value = &zero;
        // Types with several components use the leading ones of this vector: a float takes x, a
        // vec2 takes x and y. Integers and booleans take x with its fraction cut off, so 2.7
        // arrives as 2.
        const Vector4 v = VectorOf(*value);
        switch (uniform.type) {
        case GL_FLOAT:
            // An array is filled from the property's list, up to the shorter of the two: 10 values
            // for an array of 4 upload 4, and 3 values leave the last element as it was. An empty
            // list falls back on writing the single value to the first element.
            if (uniform.size > 1 && !value->floats.empty())
                glUniform1fv(uniform.location,
                             std::min<GLsizei>(uniform.size, static_cast<GLsizei>(value->floats.size())),
                             value->floats.data());
            else
                glUniform1f(uniform.location, v.x);
            break;
        case GL_INT:
        case GL_BOOL:
            glUniform1i(uniform.location, static_cast<GLint>(v.x));
            break;
        case GL_FLOAT_VEC2:
            glUniform2f(uniform.location, v.x, v.y);
            break;
        case GL_FLOAT_VEC3:
            glUniform3f(uniform.location, v.x, v.y, v.z);
            break;
        case GL_FLOAT_VEC4:
            if (uniform.size > 1 && !value->vectors.empty())
                glUniform4fv(uniform.location,
                             std::min<GLsizei>(uniform.size, static_cast<GLsizei>(value->vectors.size())),
                             &value->vectors[0].x);
            else
                glUniform4f(uniform.location, v.x, v.y, v.z, v.w);
            break;
        // A property that does not hold a matrix gives the zero matrix, not the identity, so
        // vertices multiplied by it collapse to one point.
        case GL_FLOAT_MAT4:
            if (uniform.size > 1 && !value->matrices.empty())
                glUniformMatrix4fv(uniform.location,
                                   std::min<GLsizei>(uniform.size, static_cast<GLsizei>(value->matrices.size())),
                                   GL_FALSE, &value->matrices[0].m00);
            else if (value->kind == PropertyValue::Kind::Matrix)
                glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &value->matrix.m00);
            else
                glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &Matrix4x4::zero.m00);
            break;
        default:
            break;
        }
    }
    // The binding is the one in the shader's source. A block whose buffer is missing is passed
    // over here and keeps what is bound there already; Dispatch tests for that itself before it
    // gets this far.
    for (const auto& [id, binding] : program.blocks) {
        const PropertyValue* value = Lookup(id, request.block, request.material);
        if (value && value->buffer)
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, value->buffer->buffer().buffer);
    }
}

// Finds or makes the framebuffer of a colour and a depth surface, either of which may be null. A
// new one is left bound and a cached one is not, so callers bind the result themselves. An
// incomplete framebuffer is logged and cached all the same, so the message comes once for that
// pair.
GLuint FramebufferFor(Surface* color, Surface* depth) {
    const auto key = std::pair<const Surface*, const Surface*>(color, depth);
    const auto found = g.framebuffers.find(key);
    if (found != g.framebuffers.end())
        return found->second;
    const GLuint framebuffer = NewFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (color)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, color->target, color->texture, 0);
    if (depth)
        glFramebufferTexture2D(
            GL_FRAMEBUFFER, depth->format == SurfaceFormat::Depth24 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
            depth->target, depth->texture, 0);
    const GLenum none = GL_NONE;
    // Without a colour surface the framebuffer is told to draw to and read from no colour buffer.
    // That is state of the framebuffer itself, so it has to be set just once, when it is made.
    if (!color) {
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        logging::Error("a render target is incomplete (status " + std::to_string(status) + ")");
    g.framebuffers[key] = framebuffer;
    return framebuffer;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define MORVANE_DRIVER_KEPT 1
#endif
#endif

/// Under the leak and thread checkers, keeps every library loaded so far, the graphics driver among them, in memory
/// for good: what the driver keeps until exit is then reported under the driver's own name and can be told from ours,
/// and the thread checker, which is told to ignore the driver's calls, requires the driver to stay loaded.
void KeepDriverLoaded() {
#ifdef MORVANE_DRIVER_KEPT
    // The loader lists every loaded object; those with an absolute path are real files, which
    // leaves out entries such as the main program with its empty name. RTLD_NOLOAD makes `dlopen`
    // act on libraries already in memory without loading others, and RTLD_NODELETE pins them. The
    // handles are not closed, which is intended, as the libraries are to stay.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

// Uses Mesa's surfaceless platform, so no display server is needed. The context is made current
// with no surface, hence there is no default framebuffer to draw to and rendering goes into
// framebuffer objects such as the screen's.
void OpenHeadless() {
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getDisplay)
        g.display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (g.display == EGL_NO_DISPLAY)
        throw Error("no EGL display for headless rendering");
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(g.display, &major, &minor))
        throw Error("EGL does not initialise");
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The pbuffer bit is a wish and not a need, as no surface is created: if no configuration
    // offers it, a second search asks for OpenGL ES 3 alone.
    if (!eglChooseConfig(g.display, configAttributes, &config, 1, &configs) || configs < 1) {
        const EGLint anyAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        if (!eglChooseConfig(g.display, anyAttributes, &config, 1, &configs) || configs < 1)
            throw Error("EGL has no OpenGL ES 3 configuration");
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    g.context = eglCreateContext(g.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (g.context == EGL_NO_CONTEXT)
        throw Error("EGL gives no OpenGL ES 3.1 context");
    if (!eglMakeCurrent(g.display, EGL_NO_SURFACE, EGL_NO_SURFACE, g.context))
        throw Error("the OpenGL ES context cannot be made current without a surface");
}

void OpenWindow(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw Error(std::string("SDL cannot open video: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    g.window = SDL_CreateWindow("Morvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!g.window)
        throw Error(std::string("SDL cannot open a window: ") + SDL_GetError());
    g.sdlContext = SDL_GL_CreateContext(g.window);
    if (!g.sdlContext)
        throw Error(std::string("SDL gives no OpenGL ES 3.1 context: ") + SDL_GetError());
    // Interval 0 lets SDL_GL_SwapWindow return without waiting for the screen's refresh, so
    // presenting does not set the pace of the frames.
    SDL_GL_SetSwapInterval(0);
}

} // namespace

bool IsOpen() {
    return g.kind != Kind::None;
}

// Does nothing if a device is open already, even one of another kind; Close must come first to
// change it. `width` and `height` give the size of the screen surfaces and, with a window, of the
// window as well.
void Open(Kind kind, int width, int height) {
    if (kind == Kind::None || IsOpen())
        return;
    if (kind == Kind::Headless)
        OpenHeadless();
    else
        OpenWindow(width, height);
    // Must come after the context is made, since the driver's libraries are loaded by then and
    // this pins just what is loaded.
    KeepDriverLoaded();
    // Set before the screen is made: ResizeScreen returns early while the kind is None, and
    // ~Surface would not delete its texture.
    g.kind = kind;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    g.name = std::string(renderer ? renderer : "OpenGL ES") + " (" + (version ? version : "") + ")";
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &g.maxTextureSize);
    GLint samples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    // CreateSurface clamps its sample count to this, so it has to be known before the first
    // surface. A device that reports 0 counts as having 1.
    g.maxSamples = std::max(1, static_cast<int>(samples));
    GraphicsDevice::supportsMultisampledTextures = g.maxSamples > 1;
    GraphicsDevice::supportsMultisampleAutoResolve = false;
    ResizeScreen(width, height);
    g.errorProgram = MakeSimpleProgram("vec4(1.0, 0.0, 1.0, 1.0)");
    g.colorProgram = MakeSimpleProgram("v_color");
    glGenVertexArrays(1, &g.immediateArray);
    glGenBuffers(1, &g.immediateBuffer);
    Made();
    Made();
    // The copy to the window needs a program of its own and a vertex array, though that array has
    // no attributes: the shader works out its corners from the vertex id. Without a window
    // EndFrame returns before using either.
    if (kind == Kind::Window) {
        g.presentProgram = MakePresentProgram();
        g.presentScreen = glGetUniformLocation(g.presentProgram, "u_screen");
        glGenVertexArrays(1, &g.presentArray);
        Made();
    }
    // GL expects rows to start at multiples of 4 bytes by default. The pixels here are packed
    // tightly: a row of 5 R8 texels takes 5 bytes, and GL would look for the next one at byte 8,
    // skewing the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

// Deletes GL objects while the context is still current, then destroys the context and last resets
// `g`. The order matters: the destructors of the screen's surfaces make GL calls and check
// `g.kind`, so both must still be there when they run.
void Close() {
    if (!IsOpen())
        return;
    for (auto& [key, program] : g.programs)
        if (program.program) {
            glDeleteProgram(program.program);
            Freed();
        }
    g.programs.clear();
    g.programsOf.clear();
    for (SimpleProgram* simple : {&g.errorProgram, &g.colorProgram})
        if (simple->program) {
            glDeleteProgram(std::exchange(simple->program, 0));
            Freed();
        }
    if (g.presentProgram) {
        glDeleteProgram(std::exchange(g.presentProgram, 0));
        Freed();
    }
    if (g.presentArray) {
        glDeleteVertexArrays(1, &g.presentArray);
        g.presentArray = 0;
        Freed();
    }
    // Their destructors also drop the cached framebuffers that use them, so this comes before the
    // loops that delete the remaining ones.
    g.screenColor.reset();
    g.screenDepth.reset();
    for (auto& [key, framebuffer] : g.framebuffers) {
        glDeleteFramebuffers(1, &framebuffer);
        Freed();
    }
    g.framebuffers.clear();
    for (auto& [key, framebuffer] : g.pairedFramebuffers) {
        glDeleteFramebuffers(1, &framebuffer);
        Freed();
    }
    g.pairedFramebuffers.clear();
    if (g.context != EGL_NO_CONTEXT) {
        eglMakeCurrent(g.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(g.display, g.context);
        eglTerminate(g.display);
    }
    if (g.sdlContext)
        SDL_GL_DeleteContext(g.sdlContext);
    if (g.window)
        SDL_DestroyWindow(g.window);
    if (g.window)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The kind becomes None again. Surfaces, meshes and buffers that outlive the device see that
    // in their destructors and make no GL calls; their objects went with the context.
    g = State();
}

std::string Name() {
    return g.name;
}

// The smaller of what the driver allows and the engine's own limit, so a driver with a larger
// maximum does not raise it.
int MaxTextureSize() {
    return std::min(g.maxTextureSize, Texture::MaxSize);
}

int MaxSamples() {
    return g.maxSamples;
}

const PropertySheet& Globals() {
    return GlobalProperties();
}

// Deletes the programs of all the shader's variants and kernels; ~ShaderDefinition calls it. The
// cache is keyed by the shader's address, so without this a later shader at the same address would
// be given the programs of the old one.
void ForgetShader(const ShaderDefinition& shader) {
    if (!IsOpen())
        return;
    const auto found = g.programsOf.find(&shader);
    if (found == g.programsOf.end())
        return;
    for (const ProgramKey& key : found->second) {
        const auto program = g.programs.find(key);
        if (program == g.programs.end())
            continue;
        if (program->second.program) {
            glDeleteProgram(program->second.program);
            Freed();
        }
        g.programs.erase(program);
    }
    g.programsOf.erase(found);
}

// Compiles each pass with an empty keyword list and stops at the first failure. The programs land
// in the cache, so a later draw without keywords does not compile again. With no device open there
// is nothing to test with, and the answer is true.
bool CompilesWithoutKeywords(const ShaderDefinition& shader) {
    if (!IsOpen())
        return true;
    for (size_t i = 0; i < shader.passes.size(); ++i)
        if (!ProgramFor(shader, static_cast<int>(i), {}))
            return false;
    return true;
}

int LiveObjects() {
    return g.live;
}

int64_t CreatedObjects() {
    return g.created;
}

int DrawCalls() {
    return g.drawCalls;
}

// Closes the frame's count of draws, so DrawCalls reports the last finished frame while the next
// one is being counted. With a window it then copies the screen surface into the window, swaps,
// and makes the screen the target again. Without one it stops after the count and leaves the
// target as it is.
void EndFrame() {
    g.drawCalls = g.drawsThisFrame;
    g.drawsThisFrame = 0;
    if (g.kind != Kind::Window || !g.screenColor)
        return;
    int width = 0;
    int height = 0;
    // Asked for at each frame, because the window can be resized and its size in pixels may differ
    // from its size in SDL's units. The screen surface keeps its own size and is stretched to fit.
    SDL_GL_GetDrawableSize(g.window, &width, &height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // What the last draw left switched on would cut, blend or hide the copy, and a closed colour
    // mask would stop it from being written at all.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(g.presentProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.screenColor->texture);
    ApplySampler(*g.screenColor, FilterMode::Bilinear, TextureWrapMode::Clamp, TextureWrapMode::Clamp);
    glUniform1i(g.presentScreen, 0);
    glBindVertexArray(g.presentArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    SDL_GL_SwapWindow(g.window);
    g.color = g.depth = nullptr;
    SetTarget(nullptr, nullptr);
}

std::unique_ptr<Surface> CreateSurface(int width, int height, SurfaceFormat format, int samples, int levels) {
    auto surface = std::make_unique<Surface>();
    surface->width = width;
    surface->height = height;
    surface->format = format;
    // A request above the device's limit is lowered without an error: 8 samples on a device with 4
    // give 4. Callers that need the real number must read it from the surface.
    surface->samples = std::clamp(samples, 1, g.maxSamples);
    surface->levels = std::max(levels, 1);
    const FormatInfo info = Info(format);
    // GL keeps errors until they are asked for, so older ones are taken out first; otherwise the
    // check below would blame this texture for them.
    while (glGetError() != GL_NO_ERROR) {
        // Errors of earlier calls are not this texture's.
    }
    glGenTextures(1, &surface->texture);
    Made();
    // A multisampled texture has a single level, so `levels` does not reach GL in this branch, and
    // GenerateMips passes over such a surface because of its target.
    if (surface->samples > 1) {
        surface->target = GL_TEXTURE_2D_MULTISAMPLE;
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, surface->texture);
        glTexStorage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, surface->samples, info.internal, width, height, GL_TRUE);
    } else {
        surface->target = GL_TEXTURE_2D;
        glBindTexture(GL_TEXTURE_2D, surface->texture);
        glTexStorage2D(GL_TEXTURE_2D, surface->levels, info.internal, width, height);
    }
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        // The destructor deletes the texture and takes it off the live count, so a failed call
        // leaves neither behind.
        surface.reset();
        throw Error("the device cannot make a texture of " + std::to_string(width) + "x" + std::to_string(height) +
                    " (error " + std::to_string(error) + ")");
    }
    return surface;
}

// Replaces the whole of level 0 and rebuilds the smaller levels from it. `pixels` must hold width
// × height texels, packed without gaps, in the layout that Info gives for the format, or with
// three channels a texel if `rgb` is set; the size is not checked here.
void Upload(Surface& surface, std::span<const uint8_t> pixels, bool rgb) {
    const FormatInfo info = Info(surface.format);
    glBindTexture(GL_TEXTURE_2D, surface.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, surface.width, surface.height, rgb ? GL_RGB : info.format, info.type,
                    pixels.data());
    if (surface.levels > 1)
        glGenerateMipmap(GL_TEXTURE_2D);
}

// `level` is the whole picture and not the cut-out block: the row length and the two skips make GL
// pick the block from it. In a surface 256 wide with 4 bytes a texel, the block at (16, 8) starts
// at texel 8 × 256 + 16 = 2064, which is byte 8256.
void UploadBlock(Surface& surface, int x, int y, int width, int height, std::span<const uint8_t> level) {
    const FormatInfo info = Info(surface.format);
    glBindTexture(GL_TEXTURE_2D, surface.texture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, surface.width);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, info.format, info.type, level.data());
    // The unpack settings belong to the context and not to the texture, so they go back to 0;
    // Upload and UploadVolume would otherwise read their tightly packed data with this row length
    // and these offsets.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    if (surface.levels > 1)
        glGenerateMipmap(GL_TEXTURE_2D);
}

std::unique_ptr<Surface> CreateVolume(int width, int height, int depth) {
    auto surface = std::make_unique<Surface>();
    surface->width = width;
    surface->height = height;
    surface->depth = depth;
    surface->format = SurfaceFormat::RGBA8;
    surface->target = GL_TEXTURE_3D;
    glGenTextures(1, &surface->texture);
    Made();
    glBindTexture(GL_TEXTURE_3D, surface->texture);
    glTexStorage3D(GL_TEXTURE_3D, 1, GL_RGBA8, width, height, depth);
    // Set once for good: BindTexture calls ApplySampler for 2D textures alone, so nothing changes
    // a volume's sampling later.
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    return surface;
}

// Replaces the whole volume. `rgba` must hold 4 × width × height × depth bytes, x running fastest,
// then y, then z; a volume of 2 × 2 × 2 takes 32 bytes.
void UploadVolume(Surface& surface, std::span<const uint8_t> rgba) {
    glBindTexture(GL_TEXTURE_3D, surface.texture);
    glTexSubImage3D(GL_TEXTURE_3D, 0, 0, 0, 0, surface.width, surface.height, surface.depth, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba.data());
}

void GenerateMips(Surface& surface) {
    if (surface.levels <= 1 || surface.target != GL_TEXTURE_2D)
        return;
    glBindTexture(GL_TEXTURE_2D, surface.texture);
    glGenerateMipmap(GL_TEXTURE_2D);
}

// Needs the surface's texture bound to GL_TEXTURE_2D on the active unit. GL keeps these settings
// in the texture, so the surface remembers what was last applied and unchanged settings cost no
// call. Code that sets them on the texture directly would make that record wrong.
void ApplySampler(Surface& surface, FilterMode filter, TextureWrapMode u, TextureWrapMode v) {
    const int f = static_cast<int>(filter);
    if (surface.filter != f) {
        surface.filter = f;
        const bool mips = surface.levels > 1;
        // Mipmapped filters are chosen just for surfaces with more than one level. Bilinear then
        // takes the nearest level and Trilinear blends two; on a single level both come down to
        // GL_LINEAR.
        const GLint minify = filter == FilterMode::Point      ? (mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST)
                             : filter == FilterMode::Bilinear ? (mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR)
                                                              : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        // Depth surfaces are read with nearest filtering whatever the texture asks for, since
        // depth formats cannot be filtered linearly in OpenGL ES when sampled as plain values.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, surface.isDepth() ? GL_NEAREST : minify);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        filter == FilterMode::Point || surface.isDepth() ? GL_NEAREST : GL_LINEAR);
    }
    auto wrap = [](TextureWrapMode mode) {
        return mode == TextureWrapMode::Clamp    ? GL_CLAMP_TO_EDGE
               : mode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                 : GL_REPEAT;
    };
    if (surface.wrapU != static_cast<int>(u)) {
        surface.wrapU = static_cast<int>(u);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(u));
    }
    if (surface.wrapV != static_cast<int>(v)) {
        surface.wrapV = static_cast<int>(v);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(v));
    }
}

// Values other than 3, 4 and 5 are drawn as triangles and are not rejected.
uint32_t ModeOf(int topology) {
    switch (topology) {
    case 3:
        return GL_LINES;
    case 4:
        return GL_LINE_STRIP;
    case 5:
        return GL_POINTS;
    default:
        return GL_TRIANGLES;
    }
}

std::unique_ptr<MeshBuffers> CreateMeshBuffers() {
    auto buffers = std::make_unique<MeshBuffers>();
    glGenVertexArrays(1, &buffers->vertexArray);
    glGenBuffers(1, &buffers->vertices);
    glGenBuffers(1, &buffers->indices);
    Made();
    Made();
    Made();
    glBindVertexArray(buffers->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers->vertices);
    // The binding of the index buffer is recorded in the vertex array, so it must be made while
    // that array is bound. Drawing then needs just the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers->indices);
    // The floats of the seven attributes, in the order of their locations. They start at floats 0,
    // 3, 6, 10, 14, 16 and 18 and add up to 22, which VertexFloats must match, as it is the
    // stride. The colour at location 3 thus starts at byte 40. DrawImmediate has the same table
    // and writes to fixed places in it, so the two change together.
    const int sizes[] = {3, 3, 4, 4, 2, 2, 4};
    size_t offset = 0;
    for (GLuint location = 0; location < 7; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, VertexFloats * sizeof(float),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[location]);
    }
    glBindVertexArray(0);
    return buffers;
}

// Replaces the contents of both buffers. The vertex array is bound first because
// GL_ELEMENT_ARRAY_BUFFER means the index buffer of whichever array is bound; without it the
// indices would go into another mesh's buffer. It is unbound at the end for the same reason.
void UploadMesh(MeshBuffers& buffers, std::span<const float> vertices, std::span<const uint32_t> indices) {
    glBindVertexArray(buffers.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// Reserves `size` bytes without filling them, so the contents are undefined until WriteBuffer,
// CopyBuffer or a shader writes them.
std::unique_ptr<Buffer> CreateBuffer(size_t size) {
    auto buffer = std::make_unique<Buffer>();
    glGenBuffers(1, &buffer->buffer);
    Made();
    buffer->size = size;
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffer->buffer);
    glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(size), nullptr, GL_DYNAMIC_DRAW);
    return buffer;
}

// Writes within the storage that CreateBuffer reserved and does not enlarge it: `offset` plus the
// number of bytes must not go beyond the buffer's size.
void WriteBuffer(Buffer& buffer, size_t offset, std::span<const uint8_t> bytes) {
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffer.buffer);
    glBufferSubData(GL_SHADER_STORAGE_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes.size()),
                    bytes.data());
}

void ReadBuffer(const Buffer& buffer, std::span<uint8_t> bytes) {
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffer.buffer);
    // OpenGL ES has no glGetBufferSubData, so the buffer is mapped for reading and copied. Reading
    // starts at byte 0 and takes as much as `bytes` holds, which must not be more than the
    // buffer's size. The call waits until the device has finished writing to the buffer.
    const void* mapped =
        glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, static_cast<GLsizeiptr>(bytes.size()), GL_MAP_READ_BIT);
    if (mapped)
        std::memcpy(bytes.data(), mapped, bytes.size());
    glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
}

// Copies on the device without a trip through client memory. `from` and `to` may be the same
// buffer as long as the two ranges do not overlap, which GL refuses.
void CopyBuffer(const Buffer& from, size_t fromOffset, Buffer& to, size_t toOffset, size_t size) {
    glBindBuffer(GL_COPY_READ_BUFFER, from.buffer);
    glBindBuffer(GL_COPY_WRITE_BUFFER, to.buffer);
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(fromOffset),
                        static_cast<GLintptr>(toOffset), static_cast<GLsizeiptr>(size));
}

// Makes new screen surfaces unless the size is the same as before. The old ones are destroyed on
// assignment, and their destructors drop the framebuffers that used them. The target is then set
// to the new screen, even if the caller had set another.
void ResizeScreen(int width, int height) {
    if (!IsOpen())
        return;
    if (g.screenColor && g.screenColor->width == width && g.screenColor->height == height)
        return;
    g.screenColor = CreateSurface(width, height, SurfaceFormat::SRGBA8, 1, 1);
    g.screenDepth = CreateSurface(width, height, SurfaceFormat::Depth24, 1, 1);
    g.color = g.depth = nullptr;
    SetTarget(nullptr, nullptr);
}

Surface* ScreenColor() {
    return g.screenColor.get();
}

// Two nulls mean the screen. With one null the target has just the other part: a colour without
// depth, or depth alone as for a shadow map. The viewport is reset to the whole target, so a
// smaller one must be set after this call.
void SetTarget(Surface* color, Surface* depth) {
    if (!color && !depth) {
        color = g.screenColor.get();
        depth = g.screenDepth.get();
    }
    // Stored before the viewport is set, because TargetWidth and TargetHeight read them.
    g.color = color;
    g.depth = depth;
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferFor(color, depth));
    SetViewport({0, 0, static_cast<float>(TargetWidth()), static_cast<float>(TargetHeight())});
}

// Makes a pair of colour surfaces the target, so that a shader can write two outputs at once. Just
// the first is recorded as the current colour, and the viewport takes its size from it, so the two
// should be equally large.
void SetTargets(Surface& first, Surface& second, Surface* depth) {
    const std::tuple<const Surface*, const Surface*, const Surface*> key(&first, &second, depth);
    GLuint framebuffer = 0;
    if (const auto found = g.pairedFramebuffers.find(key); found != g.pairedFramebuffers.end()) {
        framebuffer = found->second;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    } else {
        framebuffer = NewFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, first.target, first.texture, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, second.target, second.texture, 0);
        if (depth)
            glFramebufferTexture2D(GL_FRAMEBUFFER,
                                   depth->format == SurfaceFormat::Depth24 ? GL_DEPTH_STENCIL_ATTACHMENT
                                                                           : GL_DEPTH_ATTACHMENT,
                                   depth->target, depth->texture, 0);
        // A framebuffer draws to its first attachment alone unless told otherwise. The setting
        // stays with the framebuffer, so the cached branch does not repeat it.
        const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, buffers);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            logging::Error("a pair of render targets is incomplete (status " + std::to_string(status) + ")");
        g.pairedFramebuffers[key] = framebuffer;
    }
    g.color = &first;
    g.depth = depth;
    SetViewport({0, 0, static_cast<float>(first.width), static_cast<float>(first.height)});
}

int TargetWidth() {
    // A target of depth alone takes its size from the depth surface; with no target the size is 0.
    const Surface* any = g.color ? g.color : g.depth;
    return any ? any->width : 0;
}

int TargetHeight() {
    const Surface* any = g.color ? g.color : g.depth;
    return any ? any->height : 0;
}

// Remembered as well as set, because Clear limits itself to this rectangle. Fractions are cut off
// on the way to GL, while the stored rectangle keeps them.
void SetViewport(Rect pixels) {
    g.viewport = pixels;
    glViewport(static_cast<GLint>(pixels.x), static_cast<GLint>(pixels.y), static_cast<GLsizei>(pixels.width),
               static_cast<GLsizei>(pixels.height));
}

void SetScissor(std::optional<Rect> pixels) {
    if (!pixels) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(pixels->x), static_cast<GLint>(pixels->y), static_cast<GLsizei>(pixels->width),
              static_cast<GLsizei>(pixels->height));
}

Rect Viewport() {
    return g.viewport;
}

void Clear(bool clearDepth, bool clearColor, Color color, float depth) {
    // Parts that the target lacks are left out, so asking for a depth clear on a target without
    // depth does nothing. The masks are opened first because glClear obeys them: after a pass with
    // depth writes off, the depth would stay as it was.
    GLbitfield mask = 0;
    if (clearColor && g.color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(color.r, color.g, color.b, color.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth && g.depth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(depth);
        glClearStencil(0);
        glStencilMask(0xff);
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (!mask)
        return;
    // glClear ignores the viewport but obeys the scissor, so the scissor is what confines the
    // clear to the viewport. The test is off afterwards, and a caller that had a scissor must set
    // it again.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(g.viewport.x), static_cast<GLint>(g.viewport.y),
              static_cast<GLsizei>(g.viewport.width), static_cast<GLsizei>(g.viewport.height));
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

void ReadSurface(Surface* color, int x, int y, int width, int height, std::span<uint8_t> rgba) {
    // Zeros come first, so a null, multisampled or depth surface yields zeros and not leftovers.
    // `rgba` needs width × height × 4 bytes whatever the surface's format.
    std::fill(rgba.begin(), rgba.end(), 0);
    if (!color || color->samples > 1 || color->isDepth())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferFor(color, nullptr));
    const FormatInfo info = Info(color->format);
    if (info.type == GL_UNSIGNED_BYTE && info.format == GL_RGBA) {
        glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else {
        std::vector<float> values(static_cast<size_t>(width) * height * 4);
        GLint format = GL_RGBA;
        GLint type = GL_FLOAT;
        if (info.type == GL_UNSIGNED_BYTE) {
            glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &format);
            glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &type);
            glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        } else {
            // Float formats are read as floats and brought into bytes here: values are held to 0
            // to 1 and rounded, so 0.5 becomes 127.5 and then 128, and 3.0 becomes 255.
            glReadPixels(x, y, width, height, GL_RGBA, GL_FLOAT, values.data());
            for (size_t i = 0; i < values.size(); ++i)
                rgba[i] = static_cast<uint8_t>(std::lround(std::clamp(values[i], 0.0f, 1.0f) * 255.0f));
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferFor(g.color, g.depth));
}

// Makes a one-channel texture read as white with its red channel as alpha: a stored 0.25 is
// sampled as (1, 1, 1, 0.25). The setting is kept in the texture, so one call is enough.
void SwizzleAlpha(Surface& surface) {
    glBindTexture(GL_TEXTURE_2D, surface.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
}

void Resolve(Surface& from, Surface& to) {

    Surface* color = g.color;
    Surface* depth = g.depth;
    const bool isDepth = from.isDepth();
    // Making a framebuffer binds it for both reading and drawing: make both before binding either.
    const GLuint read = isDepth ? FramebufferFor(nullptr, &from) : FramebufferFor(&from, nullptr);
    const GLuint draw = isDepth ? FramebufferFor(nullptr, &to) : FramebufferFor(&to, nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
    // GL accepts only nearest filtering for depth. When `from` is multisampled the two rectangles
    // must be equal, so `to` needs the same size; its samples are averaged for colour.
    glBlitFramebuffer(0, 0, from.width, from.height, 0, 0, to.width, to.height,
                      isDepth ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT, GL_NEAREST);
    g.color = color;
    g.depth = depth;
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferFor(color, depth));
    if (to.levels > 1)
        GenerateMips(to);
}

void Draw(const DrawRequest& request) {
    // A request without a mesh or shader, or with a pass out of range, draws nothing. `subMesh` is
    // not checked, so it must be a valid index into the mesh's ranges and modes.
    if (!request.mesh || !request.shader || request.pass < 0 ||
        static_cast<size_t>(request.pass) >= request.shader->passes.size())
        return;
    // A pair of first index and number of indices. GL wants the start in bytes, and an index takes
    // 4, so a range from index 36 starts at byte 144.
    const auto& range = request.mesh->ranges[static_cast<size_t>(request.subMesh)];
    if (range.second == 0)
        return;
    const ShaderPass& pass = request.shader->passes[static_cast<size_t>(request.pass)];
    const bool instanced = request.instancing != nullptr;

    Program* program = ProgramFor(*request.shader, request.pass, Variant(pass, request.material, instanced));
    ApplyState(request.state ? *request.state : pass.state, request.invertCulling);
    glBindVertexArray(request.mesh->vertexArray);
    const GLenum mode = request.mesh->modes[static_cast<size_t>(request.subMesh)];
    const void* offset = reinterpret_cast<const void*>(range.first * sizeof(uint32_t));
    const GLsizei count = static_cast<GLsizei>(range.second);
    // A shader that does not compile is drawn in one plain colour with the pass's own state, so
    // the fault shows on screen. An instanced request draws its mesh once this way, placed by
    // `request.model`.
    if (!program) {
        UseSimpleProgram(g.errorProgram, request);
        glDrawElements(mode, count, GL_UNSIGNED_INT, offset);
        ++g.drawsThisFrame;
        return;
    }
    glUseProgram(program->program);
    SetUniforms(*program, request);
    if (!instanced) {
        glDrawElements(mode, count, GL_UNSIGNED_INT, offset);
        ++g.drawsThisFrame;
        return;
    }
    const Instancing& instancing = *request.instancing;
    // The numbers of indices and instances come from the arguments buffer, so `count` and `offset`
    // are not used here. The matrix buffer goes to binding 0 after SetUniforms has bound the
    // blocks, and so replaces a block's buffer at that binding. The draw counts as one, however
    // many instances it has.
    if (instancing.arguments) {
        if (instancing.matrixBuffer)
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, instancing.matrixBuffer->buffer().buffer);
        glBindBuffer(GL_DRAW_INDIRECT_BUFFER, instancing.arguments->buffer().buffer);
        glDrawElementsIndirect(mode, GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(static_cast<uintptr_t>(instancing.argumentsOffset)));
        glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
        ++g.drawsThisFrame;
        return;
    }
    GLint location = -1;
    for (const Uniform& uniform : program->uniforms)
        if (uniform.builtin == Instances)
            location = uniform.location;
    // Instances go out in batches of at most 128: 300 of them make batches of 128, 128 and 44,
    // counted as three draws. Each upload starts at the first element of the shader's array, which
    // fits gl_InstanceID, since that starts at 0 again in each batch.
    constexpr size_t Chunk = 128;
    const size_t total =
        instancing.matrices.empty() ? static_cast<size_t>(instancing.count) : instancing.matrices.size();
    for (size_t first = 0; first < total; first += Chunk) {
        const size_t batch = std::min(Chunk, total - first);
        if (location >= 0 && !instancing.matrices.empty())
            glUniformMatrix4fv(location, static_cast<GLsizei>(batch), GL_FALSE, &instancing.matrices[first].m00);
        glDrawElementsInstanced(mode, count, GL_UNSIGNED_INT, offset, static_cast<GLsizei>(batch));
        ++g.drawsThisFrame;
    }
}

void DrawImmediate(uint32_t mode, std::span<const float> positions, std::span<const float> colors,
                   std::span<const float> uvs, const DrawRequest& request) {
    // Three floats make a vertex, and a remainder is ignored: 10 floats give 3 vertices. `colors`
    // must hold 4 floats and `uvs` 2 for each vertex, since both are read without a check.
    const size_t count = positions.size() / 3;
    if (count == 0)
        return;
    std::vector<float> vertices(count * VertexFloats, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        // Lays the vertex out as the meshes do, so that the same shaders work: the position at
        // float 0, the colour at 10 and the texture coordinates at 14. Float 5 is the third
        // component of location 1, which makes that attribute (0, 0, -1); the rest stays zero.
        float* vertex = &vertices[i * VertexFloats];
        std::copy_n(&positions[i * 3], 3, vertex);
        vertex[5] = -1.0f;
        std::copy_n(&colors[i * 4], 4, vertex + 10);
        std::copy_n(&uvs[i * 2], 2, vertex + 14);
    }
    glBindVertexArray(g.immediateArray);
    glBindBuffer(GL_ARRAY_BUFFER, g.immediateBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STREAM_DRAW);
    const int sizes[] = {3, 3, 4, 4, 2, 2, 4};
    size_t offset = 0;
    for (GLuint location = 0; location < 7; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, VertexFloats * sizeof(float),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[location]);
    }
    // Used when the request has no shader: blended by alpha over what is there, seen from both
    // sides and without regard to depth. With a shader, the state of its pass applies instead.
    RenderState state;
    state.cull = CullMode::Off;
    state.zWrite = false;
    state.zTest = CompareFunction::Always;
    state.blend = true;
    state.sourceBlend = BlendFactor::SrcAlpha;
    state.destinationBlend = BlendFactor::OneMinusSrcAlpha;
    Program* program = nullptr;
    if (request.shader) {
        const ShaderPass& pass = request.shader->passes[static_cast<size_t>(request.pass)];
        program = ProgramFor(*request.shader, request.pass, Variant(pass, request.material, false));
        ApplyState(pass.state, request.invertCulling);
    } else {
        ApplyState(state, false);
    }
    if (program) {
        glUseProgram(program->program);
        SetUniforms(*program, request);
    } else {
        // The error program stands for a shader that did not compile, the colour program for a
        // request that names no shader.
        UseSimpleProgram(request.shader ? g.errorProgram : g.colorProgram, request);
    }
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    ++g.drawsThisFrame;
    glBindVertexArray(0);
}

void Dispatch(const ShaderDefinition& shader, int kernel, const PropertySheet* values, int x, int y, int z) {
    // Kernels share the cache with passes by taking negative numbers: kernel 0 becomes -1 and
    // kernel 1 becomes -2, so neither can meet a pass, whose index is 0 or more. Keywords play no
    // part for kernels.
    const ProgramKey key(&shader, -1 - kernel, {});
    auto found = g.programs.find(key);
    Program* program = nullptr;
    if (found != g.programs.end()) {
        program = found->second.failed ? nullptr : &found->second;
    } else {
        Program& made = g.programs[key];
        g.programsOf[&shader].push_back(key);
        std::string log;
        const std::string& name = shader.kernels[static_cast<size_t>(kernel)].name;
        const GLuint stage =
            Compile(GL_COMPUTE_SHADER, "#version 310 es\n#define KERNEL_" + name + " 1\n" + shader.computeSource,
                    shader.fileName, log);
        if (stage)
            made.program = Link({stage}, log, shader.fileName);
        if (!made.program) {
            made.failed = true;
            logging::Error("compute shader " + shader.name + ", kernel " + name + ": " + log);
        } else {
            Introspect(made);
            program = &made;
        }
    }
    if (!program)
        return;
    // Every storage block must have a buffer before anything is bound or run. SetUniforms would
    // pass over a missing one, and the kernel would then work on whatever an earlier call left at
    // that binding.
    for (const auto& [id, binding] : program->blocks) {
        const PropertyValue* value = Lookup(id, nullptr, values);
        if (!value || !value->buffer) {
            logging::Error("compute shader " + shader.name + " lacks the buffer " + Shader::IDToName(id));
            return;
        }
    }
    glUseProgram(program->program);
    DrawRequest request;
    request.material = values;
    SetUniforms(*program, request);
    // The three numbers count work groups, not invocations: with a local size of 8 × 8 × 1, a
    // dispatch of 4, 4, 1 runs 32 × 32 invocations.
    glDispatchCompute(static_cast<GLuint>(x), static_cast<GLuint>(y), static_cast<GLuint>(z));
    // GL does not order a shader's buffer writes before later commands by itself. The barrier
    // covers all uses, so draws, indirect arguments, copies and ReadBuffer that follow see the
    // results.
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
}

} // namespace gpu::device

namespace gpu {

ShaderDefinition::~ShaderDefinition() {
    device::ForgetShader(*this);
}

// Without an open device there is nothing to delete, as the texture went with its context.
// Otherwise the cached framebuffers go first, while their keys still name a living surface.
Surface::~Surface() {
    if (!texture || device::g.kind == device::Kind::None)
        return;
    device::DropFramebuffersOf(this);
    // Losing one half of the current target drops both. The target's size is then 0 and Clear does
    // nothing until SetTarget or SetTargets is called again.
    if (device::g.color == this || device::g.depth == this) {
        device::g.color = device::g.depth = nullptr;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glDeleteTextures(1, &texture);
    device::Freed();
}

// Gives back one count for each of the three objects that CreateMeshBuffers made, and skips a name
// that is 0.
MeshBuffers::~MeshBuffers() {
    if (device::g.kind == device::Kind::None)
        return;
    if (vertexArray) {
        glDeleteVertexArrays(1, &vertexArray);
        device::Freed();
    }
    for (GLuint* buffer : {&vertices, &indices})
        if (*buffer) {
            glDeleteBuffers(1, buffer);
            device::Freed();
        }
}

Buffer::~Buffer() {
    if (device::g.kind == device::Kind::None || !buffer)
        return;
    glDeleteBuffers(1, &buffer);
    device::Freed();
}

} // namespace gpu
