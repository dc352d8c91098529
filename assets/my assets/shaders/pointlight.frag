// Point light with a normal map, drawn as an extra pass over a sprite.
// The normal map covers the sprite's untrimmed image (red: x to the right,
// green: y upwards, blue: out of the screen). Within half of the cutoff
// radius the light is at full strength, then it fades out to nothing at the
// cutoff radius; outside it only the ambient colour lights the sprite.
#ifdef GL_ES
precision mediump float;
#endif

varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;

uniform sampler2D u_texture;
uniform sampler2D u_normals;
uniform vec3 u_lightColor;
uniform vec3 u_ambientColor;
uniform float u_brightness;
uniform float u_cutoffRadius;
uniform float u_halfRadius;
uniform vec2 u_contentSize;
uniform vec3 u_lightPos;
uniform vec2 u_spritePosInSheet;
uniform vec2 u_spriteSizeRelToSheet;
uniform int u_spriteRotated;
uniform vec2 u_spriteOffset;

void main()
{
    vec4 base = texture2D(u_texture, v_texCoord);

    // Where this fragment lies in the untrimmed image, 0..1 from the top left.
    vec2 inSheet = v_texCoord - u_spritePosInSheet;
    vec2 inFrame;
    if (u_spriteRotated == 1) {
        // Stored turned 90 degrees clockwise: image x runs down the sheet, image y to the left.
        inFrame = vec2(inSheet.y / u_spriteSizeRelToSheet.y, 1.0 - inSheet.x / u_spriteSizeRelToSheet.x);
    } else {
        inFrame = inSheet / u_spriteSizeRelToSheet;
    }
    vec2 size = max(u_contentSize, vec2(1.0));
    vec2 inImage = clamp(inFrame + u_spriteOffset / size, 0.0, 1.0);

    vec3 normal = normalize(texture2D(u_normals, inImage).rgb * 2.0 - 1.0);

    // The fragment in the sprite's own space (points, y up), against the light there.
    vec2 fragment = vec2(inImage.x, 1.0 - inImage.y) * size;
    vec3 toLight = vec3(u_lightPos.xy - fragment, u_lightPos.z);
    float reach = length(toLight.xy) / max(u_cutoffRadius, 1.0);
    float falloff = 1.0 - smoothstep(u_halfRadius, 1.0, reach);
    float diffuse = max(dot(normal, normalize(toLight + vec3(0.0, 0.0, 0.0001))), 0.0);

    vec3 light = u_ambientColor + u_lightColor * (diffuse + u_brightness) * falloff;
    gl_FragColor = vec4(base.rgb * light, base.a) * v_fragmentColor;
}
