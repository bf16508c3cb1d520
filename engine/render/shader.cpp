// engine/render/shader.cpp: the shader family's source, assembled from the features a draw needs.
#include "engine/render/shader.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Makes one preprocessor line. The value is written as a decimal integer so the GLSL can test it
// with #if, and the closing newline lets calls follow one another.
std::string define(const char* name, int value) {
    std::string s = "#define ";
    s += name;
    s += ' ';
    s += std::to_string(value);
    s += '\n';
    return s;
}

// Turns "uMask" and 1 into "uMask[1]". The same text serves as GLSL source and as the name given
// to glGetUniformLocation.
std::string indexed(const char* name, int i) {
    std::string s = name;
    s += '[';
    s += std::to_string(i);
    s += ']';
    return s;
}

// Positions are in the node's local units; each matrix carries them to clip space, to paint
// coordinates or to a mask's picture, so every mapping stays affine and is done per vertex.
std::string vertexSource(const ShaderKey& key) {
    // The #version line has to come first in the source, so the define follows it. With no masks
    // the arrays are left out altogether, since GLSL has no zero-length arrays.
    std::string s = "#version 300 es\n" + define("MASKS", key.masks) + R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aPaint;
uniform mat3 uToClip;
uniform mat3 uPaint;
out vec2 vPaint;
#if MASKS > 0
uniform mat3 uMask[MASKS];
out vec2 vMask[MASKS];
#endif
void main() {
    vec3 p = vec3(aPos, 1.0);
    gl_Position = vec4((uToClip * p).xy, 0.0, 1.0);
    vPaint = (uPaint * vec3(aPaint, 1.0)).xy;
#if MASKS > 0
    for (int i = 0; i < MASKS; ++i) vMask[i] = (uMask[i] * p).xy;
#endif
}
)";
    return s;
}

// The key becomes preprocessor constants, so a program holds just the branch it needs. The result
// leaves with premultiplied alpha, and the blending has to expect that.
std::string fragmentSource(const ShaderKey& key) {
    std::string s = "#version 300 es\nprecision highp float;\n";
    // The shader compares KIND with 0 and 1 and takes the rest as a texture, so the order of
    // FillKind's values matters here.
    s += define("KIND", static_cast<int>(key.kind));
    s += define("MONOTONE", key.monotone ? 1 : 0);
    s += define("SUBRECT", key.subRect ? 1 : 0);
    s += define("MASKS", key.masks);
    // Mirrored repeat folds the coordinate back at each whole number: 1.25 becomes 1 - |1.25 - 1|
    // = 0.75, and -0.25 becomes 1 - |1.75 - 1| = 0.25. A sub-rectangle is wrapped first and then
    // scaled into its cell, because the sampler's own wrapping would run over the whole texture.
    s += R"(
in vec2 vPaint;
uniform vec4 uColor;   // solid colour, gradient top or picture tint; straight alpha, node alpha included
uniform vec4 uColor2;  // gradient bottom
uniform vec3 uMono;
uniform sampler2D uTexture;
uniform vec4 uSub;       // the cell: offset, size
uniform vec4 uSubClamp;  // the cell's texel centres at its edges, so neighbours never bleed in
uniform ivec2 uWrap;     // 0 clamp, 1 repeat, 2 mirrored repeat
#if MASKS > 0
in vec2 vMask[MASKS];
uniform sampler2D uMaskTexture[MASKS];
#endif
out vec4 outColor;

const vec3 luma = vec3(0.299, 0.587, 0.114);

vec4 premultiplied(vec4 c) { return vec4(c.rgb * c.a, c.a); }

float wrapped(float t, int mode) {
    if (mode == 1) return fract(t);
    if (mode == 2) return 1.0 - abs(mod(t, 2.0) - 1.0);
    return clamp(t, 0.0, 1.0);
}

void main() {
#if KIND == 0
    vec4 c = premultiplied(uColor);
#elif KIND == 1
    vec4 c = premultiplied(mix(uColor, uColor2, clamp(vPaint.y, 0.0, 1.0)));
#else
    vec2 t = vPaint;
#if SUBRECT
    t = vec2(wrapped(t.x, uWrap.x), wrapped(t.y, uWrap.y));
    t = clamp(uSub.xy + t * uSub.zw, uSubClamp.xy, uSubClamp.zw);
#endif
    vec4 c = texture(uTexture, t);
#if MONOTONE
    c.rgb = dot(c.rgb, luma) * uMono;
#endif
    c *= premultiplied(uColor);
#endif
    MASKING
    outColor = c;
}
)";
    // Sampler arrays only take constant indices, so each mask gets its own line.
    std::string masking;
    // A mask's brightness scales all four channels, which is right for premultiplied colour: black
    // hides, white keeps. Several masks multiply, so two at 0.5 leave a quarter.
    for (int i = 0; i < key.masks; ++i) {
        masking += "c *= dot(texture(" + indexed("uMaskTexture", i) + ", " + indexed("vMask", i) +
                   ").rgb, luma);\n    ";
    }
    // The 7 is the length of the marker word. With no masks the marker is replaced by nothing;
    // were it missing from the template, find would return npos and replace would throw.
    s.replace(s.find("MASKING"), 7, masking);
    return s;
}

}  // namespace

// The caller owns the returned shader and has to delete it. On failure the shader is deleted
// before the throw, with its log already copied out.
GLuint compileShader(GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader: ") + log);
    }
    return shader;
}

// Needs the context that made the programs to be current, so the family has to go before that
// context does.
ShaderFamily::~ShaderFamily() {
    for (auto& [key, program] : programs_) glDeleteProgram(program.id);
}

// Looks the key up and builds the program on a miss. The reference stays valid as more programs
// are added, because a std::map does not move its elements. A failed build stores nothing, so the
// next call with that key tries again. key.masks may not exceed maxMasks, the size of the location
// arrays.
const ShaderProgram& ShaderFamily::get(const ShaderKey& key) {
    if (auto it = programs_.find(key); it != programs_.end()) return it->second;
    const GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource(key));
    const GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource(key));
    ShaderProgram p;
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // A shader still attached to a program is only marked for deletion here and goes when the
    // program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        glDeleteProgram(p.id);
        throw std::runtime_error(std::string("shader link: ") + log);
    }
    // A uniform this variant does not use gets location -1, which glUniform calls silently ignore,
    // so a caller can set it without asking which features are on.
    p.toClip = glGetUniformLocation(p.id, "uToClip");
    p.paint = glGetUniformLocation(p.id, "uPaint");
    p.color = glGetUniformLocation(p.id, "uColor");
    p.color2 = glGetUniformLocation(p.id, "uColor2");
    p.mono = glGetUniformLocation(p.id, "uMono");
    p.sub = glGetUniformLocation(p.id, "uSub");
    p.subClamp = glGetUniformLocation(p.id, "uSubClamp");
    p.wrap = glGetUniformLocation(p.id, "uWrap");
    // glUniform1i acts on the program in use, so this has to precede the sampler setup. A freshly
    // built program is therefore left in use on return.
    glUseProgram(p.id);
    glUniform1i(glGetUniformLocation(p.id, "uTexture"), 0);
    // The picture has texture unit 0, so mask 0 reads unit 1 and mask 2 reads unit 3. Programs
    // remember their sampler units, so setting them once is enough. Array entries past key.masks
    // stay 0, not -1, and must not be used as locations.
    for (int i = 0; i < key.masks; ++i) {
        p.maskMatrix[i] = glGetUniformLocation(p.id, indexed("uMask", i).c_str());
        p.maskSampler[i] = glGetUniformLocation(p.id, indexed("uMaskTexture", i).c_str());
        glUniform1i(p.maskSampler[i], i + 1);
    }
    return programs_.emplace(key, p).first->second;
}

}  // namespace engine
