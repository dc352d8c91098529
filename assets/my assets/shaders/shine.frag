// A bright diagonal band that sweeps over the drawn sprite or letters every
// 3 seconds, following the running time "u_timeAngle" (seconds, 0 .. 90).
// Drawn over the plain pass: it only adds light where the image is opaque.
#ifdef GL_ES
precision mediump float;
#endif

varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;

uniform sampler2D u_texture;
uniform float u_timeAngle;

const float kPeriod = 3.0;   // seconds between two sweeps
const float kSpan = 900.0;   // screen pixels the band travels per sweep
const float kWidth = 40.0;   // half width of the band, in pixels

void main()
{
    vec4 base = texture2D(u_texture, v_texCoord);
    float phase = mod(u_timeAngle, kPeriod) / kPeriod;
    float centre = phase * kSpan - 150.0;
    float along = (gl_FragCoord.x + gl_FragCoord.y) * 0.7071;
    float band = 1.0 - smoothstep(0.0, kWidth, abs(along - centre));
    gl_FragColor = vec4(1.0, 1.0, 1.0, 0.6 * band * base.a * v_fragmentColor.a);
}
