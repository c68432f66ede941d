#include "effects/ShaderStorage.h"

namespace ShaderStorage {

// Medium precision is plenty for a colour mix; the stage ignores the vertex colour, so the
// captured picture shows with its own alpha only.
const char* const GRAYSCALE = R"(
#ifdef GL_ES
precision mediump float;
#endif

varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform float u_step;

void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    float y = 0.21 * c.r + 0.72 * c.g + 0.07 * c.b;
    gl_FragColor = vec4(c.rgb + (vec3(y) - c.rgb) * u_step, c.a);
}
)";

// High precision throughout: pixel positions reach hundreds of units and the falloff
// divides distances by radii of that size. The texture coordinate's v counts from the
// sheet's top row, so the frame's position p runs downwards too and is turned into the
// sprite's bottom-left space at the end of step 3.
const char* const POINT_LIGHT = R"(
#ifdef GL_ES
precision highp float;
precision highp int;
#endif

varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform sampler2D u_normalMap;
uniform vec3 u_lightColor;
uniform vec3 u_ambientColor;
uniform float u_brightness;
uniform float u_cutoffRadius;
uniform float u_halfRadius;
uniform float u_opacity;
uniform vec2 u_contentSize;
uniform vec3 u_lightPos;
uniform vec2 u_spritePosInSheet;
uniform vec2 u_spriteSizeRelToSheet;
uniform int u_spriteRotated;
uniform vec2 u_spriteOffset;

void main() {
    vec4 color = texture2D(u_texture, v_texCoord);
    vec4 n = texture2D(u_normalMap, v_texCoord);
    if (n.a * u_opacity == 0.0 || color.a * u_opacity == 0.0) {
        gl_FragColor = vec4(0.0);
        return;
    }
    float alpha = color.a * u_opacity;
    vec3 normal = n.rgb * 2.0 - 1.0;

    vec2 s = (v_texCoord - u_spritePosInSheet) / u_spriteSizeRelToSheet;
    vec2 p = s * u_contentSize + u_spriteOffset;
    vec3 local = u_spriteRotated == 1 ? vec3(p.y, p.x, 0.0)
                                      : vec3(p.x, u_contentSize.y - p.y, 0.0);

    vec3 lightVec = local - u_lightPos;
    vec3 toLight = -normalize(lightVec);
    float nDotL = max(0.0, dot(normal, toLight));

    float d = length(lightVec);
    float r = u_cutoffRadius;
    float intercept = r * u_halfRadius;
    float nearTerm = clamp(1.0 - d * 0.5 / intercept, 0.0, 1.0);
    float farTerm = clamp(0.5 + intercept * 0.5 / (r - intercept) - d * 0.5 / (r - intercept),
                          0.0, 1.0);
    float falloff = d < intercept ? nearTerm : farTerm;

    vec3 diffuse = nDotL * u_brightness * falloff * u_lightColor;
    vec3 specular = vec3(0.0);
    if (nDotL > 0.0) {
        specular = vec3(1.0) * pow(max(0.0, dot(reflect(-toLight, normal), vec3(0.0, 0.0, 1.0))), 5.0);
    }
    gl_FragColor = vec4(color.rgb * (diffuse + u_ambientColor) + specular, alpha);
}
)";

}  // namespace ShaderStorage
