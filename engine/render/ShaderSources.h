// GLSL of the renderer's programs, written to compile as GLSL 3.30 core and GLSL ES 3.00 (the
// version line is added by Shader). Index: lit surfaces, shadow depth, sky, particles, 2D.
#pragma once

namespace nj::shaders {

// Lit surfaces come in variants (Renderer::litVariant): TEXTURED samples the material's texture,
// UNLIT shows the colour as it is, SHADOWS looks the sun's shadow map up, PLAIN_LIGHT keeps only the sun's diffuse light,
// the ambient and the fog (the lowest level: no highlight, rim or soft shoulder, each a power
// or an exponential a pixel). A software rasteriser
// runs both sides of every branch, so what a surface does not use is left out, not skipped.
inline constexpr const char* litVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform; // scale.xy, offset.zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vShadow; // where in the shadow map, 0..1 (the sun's view is orthographic: w is 1)
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vShadow = (uShadowMatrix * world).xyz * 0.5 + 0.5;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* litFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vShadow;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uLightDir;   // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform float uSpecular;
uniform float uGloss;
uniform vec3 uEmission;
uniform vec3 uFogColor;
uniform vec3 uFog; // start, 1 / (end - start), on
out vec4 fragColor;

#ifdef SHADOWS
float sunVisible(vec3 n, vec3 l) {
    vec3 p = vShadow;
    // A slope-scaled bias keeps grazing surfaces from shadowing themselves.
    float bias = 0.0006 + 0.0018 * (1.0 - clamp(dot(n, l), 0.0, 1.0));
    float z = p.z - bias;
    // One hardware-filtered 2x2 comparison: an edge a texel soft for a single lookup a pixel.
    float lit = texture(uShadowMap, vec3(p.xy, z));
    // Outside the map (or beyond its depth) is sunlit.
    bool outside = p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0;
    return outside ? 1.0 : lit;
}
#endif

void main() {
#ifdef TEXTURED
    vec4 base = uColor * texture(uTexture, vUv);
#else
    vec4 base = uColor;
#endif
    // The way to the eye and how far: one square root for the view direction and the fog.
    vec3 toEye = uCameraPos - vWorld;
    float eyeSquared = dot(toEye, toEye);
    float perEye = inversesqrt(eyeSquared);
#ifdef UNLIT
    vec3 colour = base.rgb;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    vec3 v = toEye * perEye;
    float diffuse = max(dot(n, l), 0.0);
#ifdef SHADOWS
    // Where the surface faces away from the sun the shade is multiplied by nothing.
    float shade = sunVisible(n, l);
#else
    float shade = 1.0;
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
#ifdef PLAIN_LIGHT
    vec3 colour = base.rgb * (ambient + uLightColor * diffuse * shade);
#else
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), uGloss) * uSpecular * diffuse;
    // A faint sky-coloured rim separates objects from the background on a small screen.
    float edge = 1.0 - max(dot(n, v), 0.0);
    edge *= edge;
    float rim = edge * edge * 0.12;
    vec3 colour = base.rgb * (ambient + uLightColor * diffuse * shade) + uLightColor * highlight * shade
               + uAmbientSky * rim;
#endif
#endif
    colour += uEmission;
#ifndef PLAIN_LIGHT
    // A soft shoulder above 0.8 keeps sunlit bright paint from clipping to flat white.
    vec3 over = max(colour - 0.8, 0.0);
    colour = min(colour, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
#endif
    float fog = uFog.z * clamp((eyeSquared * perEye - uFog.x) * uFog.y, 0.0, 1.0);
    colour = mix(colour, uFogColor, fog * fog * (3.0 - 2.0 * fog));
    fragColor = vec4(colour, base.a);
}
)";

inline constexpr const char* depthVertex = R"(
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Depth comes from the rasteriser, so the constant colour only gives the program an output; it
// shows only where a colour buffer is attached and its writes are on.
inline constexpr const char* depthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle that covers the screen, for the cloud layer.
inline constexpr const char* fullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky is a fan of up to five corners on the far plane (CLOUDLESS leaves the cloud layer out,
// for the lower qualities): the whole screen, or behind the solid meshes only the part of it
// above where the sky has turned to its ground colour (Renderer::drawSky), drawn after them so
// that it shades only the pixels they left. Each corner carries its direction from the eye; the
// far plane's points are a linear function of the screen position, so interpolation gives every
// pixel's direction exactly, with no matrix product a pixel.
inline constexpr const char* skyVertex = R"(
uniform mat4 uInverseViewProj; // of the camera's rotation alone
uniform vec2 uCorners[5];      // in normalised device coordinates
out vec3 vDir;
void main() {
    vec2 p = uCorners[gl_VertexID];
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vDir = far.xyz / far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* skyFragment = R"(
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir; // towards the sun
uniform vec3 uSunColor;
uniform vec2 uSunDisc; // cosines of the angles where the disc's soft edge begins and ends
uniform float uSunGlow;
uniform float uClouds;
uniform sampler2D uCloudNoise;
uniform float uCloudPeriod;
out vec4 fragColor;

// The cloud layer's noise, high byte in red and low byte in green (CloudLayer).
float cloudNoise(vec2 uv) {
    vec2 t = texture(uCloudNoise, uv).rg;
    return t.r + t.g / 255.0;
}

void main() {
    vec3 dir = normalize(vDir);
    float y = dir.y;
    // Above the horizon towards the top colour, below it (four times as fast) towards the
    // ground's: one power, its base and exponent chosen by the side.
    bool above = y > 0.0;
    float toward = pow(above ? y : min(-y * 4.0, 1.0), above ? 0.55 : 0.6);
    vec3 colour = mix(uHorizon, above ? uTop : uGround, toward);
    float toSun = max(dot(dir, uSunDir), 0.0);
    // Whole powers by squaring: a general pow is a logarithm and an exponential a pixel.
    float s2 = toSun * toSun, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
    float s64 = s32 * s32, s128 = s64 * s64, s256 = s128 * s128;
    colour += uSunColor * uSunGlow * (0.35 * s8 * s2 + 0.5 * s256 * s32 * s8 * s4);
#ifndef CLOUDLESS
    // Clouds on a flat layer overhead, thinning towards the horizon. Read outside any branch:
    // a filtered read needs its neighbours' coordinates.
    vec2 uv = dir.xz / (max(y, 0.0) + 0.12) * 0.9;
    float c = smoothstep(0.48, 0.78, cloudNoise(uv / uCloudPeriod)) * smoothstep(0.0, 0.18, y) * uClouds;
    vec3 cloud = mix(vec3(1.0), uHorizon, 0.25) + uSunColor * 0.15 * s4;
    colour = mix(colour, cloud, c);
#endif
    float disc = smoothstep(uSunDisc.x, uSunDisc.y, dot(dir, uSunDir));
    colour = mix(colour, uSunColor * 1.4 + vec3(0.2), disc * step(0.0, y + 0.02));
    fragColor = vec4(colour, 1.0);
}
)";

// PERIOD comes in through the program's defines and has to be a whole number written as a float,
// or the lattice would not close at the texture's edge. Position and wrap count double together,
// so each octave repeats over the same tile. The five amplitudes, 0.5 down to 0.03125, add up to
// 0.96875, which keeps v under 255 and red in range. A sum of 0.5 makes v 127.5: red holds 127 /
// 255 and green the remaining 0.5. cloudNoise in skyFragment undoes this, so the two change
// together.
inline constexpr const char* cloudLayerFragment = R"(
in vec2 vUv;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
// Value noise whose lattice wraps every `cells` cells, so the texture tiles without a seam.
float noise(vec2 p, float cells) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    vec2 a = mod(i, cells), b = mod(i + 1.0, cells);
    return mix(mix(hash(a), hash(vec2(b.x, a.y)), u.x), mix(hash(vec2(a.x, b.y)), hash(b), u.x), u.y);
}

void main() {
    vec2 p = vUv * PERIOD;
    float sum = 0.0, amp = 0.5, cells = PERIOD;
    for (int i = 0; i < 5; ++i) { sum += amp * noise(p, cells); p *= 2.0; cells *= 2.0; amp *= 0.5; }
    // Sixteen bits over two bytes: the clouds' soft edges stretch a small range of the noise.
    float v = sum * 255.0;
    fragColor = vec4(floor(v) / 255.0, fract(v), 0.0, 1.0);
}
)";

// Turns a centre into a quad that faces the camera, by stepping along the camera's right and up
// axes in world space. Those axes need unit length for the size to hold. Corners run from -1 to 1
// and are halved, so size is the full width: size 2 puts corner (1, 1) one unit right and one up,
// and a quarter turn moves it to one left and one up. The corner is passed on unrotated, so the
// fragment shader's falloff is measured in the quad's own frame.
inline constexpr const char* particleVertex = R"(
in vec3 aPosition;   // centre
in vec2 aUv;         // corner, -1..1
in vec4 aColor;
in vec4 aExtra;      // size, rotation, shape
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out float vShape;
void main() {
    float c = cos(aExtra.y), s = sin(aExtra.y);
    vec2 k = vec2(c * aUv.x - s * aUv.y, s * aUv.x + c * aUv.y) * aExtra.x * 0.5;
    vCorner = aUv;
    vColor = aColor;
    vShape = aExtra.z;
    gl_Position = uViewProj * vec4(aPosition + uCameraRight * k.x + uCameraUp * k.y, 1.0);
}
)";

// A shape below 0.5 is a soft disc: full out to 0.15 of the radius, half at 0.575, nothing from 1
// on, so the quad's corners vanish. Other values fill the whole square. The blend function has to
// take the source with factor one, since a source-alpha factor would apply alpha twice.
inline constexpr const char* particleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vShape;
out vec4 fragColor;
void main() {
    float a = vShape < 0.5 ? 1.0 - smoothstep(0.15, 1.0, length(vCorner)) : 1.0;
    a *= vColor.a;
    fragColor = vec4(vColor.rgb * a, a); // premultiplied: additive and covering share one shader
}
)";

// Maps pixels with the origin at the top left to clip space, where y points up, hence the flipped
// second term. On an 800 x 600 screen (0, 0) becomes (-1, 1) and (400, 150) becomes (0, 0.5). With
// w at 1, aExtra interpolates linearly and the fragment shader receives true pixel distances.
inline constexpr const char* overlayVertex = R"(
in vec2 aPosition;  // window pixels
in vec2 aUv;
in vec4 aColor;
in vec4 aExtra;     // position in the quad from its centre, half size (pixels)
in float aRadius;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vExtra;
out float vRadius;
void main() {
    vUv = aUv;
    vColor = aColor;
    vExtra = aExtra;
    vRadius = aRadius;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* overlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vExtra;
in float vRadius;
uniform sampler2D uTexture;
uniform bool uCoverage; // a one-channel texture: white, with its red channel as alpha
out vec4 fragColor;
void main() {
#ifdef FLAT
    vec4 c = vColor;
#else
    vec4 t = texture(uTexture, vUv);
    vec4 c = vColor * (uCoverage ? vec4(1.0, 1.0, 1.0, t.r) : t);
#endif
    if (vRadius > 0.0) {
        // Distance to the rounded rectangle's edge, one pixel of smoothing.
        vec2 q = abs(vExtra.xy) - (vExtra.zw - vec2(vRadius));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = c;
}
)";

} // namespace nj::shaders
