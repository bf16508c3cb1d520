// engine/render/shader.h: the one shader family every draw uses, a program per feature set compiled on first
// use.
#pragma once

#include <array>
#include <compare>
#include <map>
#include <string>

#include "engine/render/gl.h"

namespace engine {

enum class FillKind { Solid, Gradient, Texture };

// Masks that can act on one draw at once: a group's, a nested group's and the node's own.
inline constexpr int maxMasks = 3;

struct ShaderKey {
    FillKind kind = FillKind::Solid;
    bool monotone = false;
    bool subRect =
        false;  // the picture is one cell of a larger texture (a sheet frame), so wrap in the shader
    int masks = 0;
    auto operator<=>(const ShaderKey&) const = default;
};

struct ShaderProgram {
    GLuint id = 0;
    GLint toClip = -1, paint = -1, color = -1, color2 = -1, mono = -1, sub = -1, subClamp = -1, wrap = -1;
    std::array<GLint, maxMasks> maskMatrix{}, maskSampler{};
};

// Compiles one stage of a program; throws std::runtime_error with the driver's log when it is rejected.
GLuint compileShader(GLenum type, const std::string& source);

class ShaderFamily {
public:
    ShaderFamily() = default;
    ~ShaderFamily();
    ShaderFamily(const ShaderFamily&) = delete;
    ShaderFamily& operator=(const ShaderFamily&) = delete;

    // Throws std::runtime_error when the driver rejects the program.
    const ShaderProgram& get(const ShaderKey& key);

private:
    std::map<ShaderKey, ShaderProgram> programs_;
};

}  // namespace engine
