/*
 * Turns a literal table into ready particle systems, one for each of four short bursts. A public
 * create function calls its matching dictionary getter, which picks one column of the table and
 * adds the blend, texture and zero keys; the resulting map is then parsed into settings from which
 * the system is made. A `Burst` value serves as the index into both the value columns and the
 * texture list, so the three must keep the same order. Nothing is cached: each call builds a new
 * map, and editing a returned map changes no later burst.
 */
#include "effects/ParticleHelper.h"

#include <string>

#include "ParticleImages.h"
#include "engine/nodes/ParticleSystemQuad.h"

using engine::Value;
using engine::ValueMap;

namespace {

// The keys every burst leaves at 0: a gravity emitter without radial variance or spin.
void addZeroKeys(ValueMap& dictionary) {
    // These keys must stay disjoint from those in `ROWS`: this runs after the table has been
    // copied and would reset a shared key to 0. To give one of them a value for a single burst,
    // take it off this list and add a row.
    for (const char* key : {"emitterType", "finishColorVarianceAlpha", "finishParticleSizeVariance",
                            "maxRadius", "maxRadiusVariance", "minRadius", "radialAccelVariance",
                            "rotatePerSecond", "rotatePerSecondVariance", "rotationEnd",
                            "rotationEndVariance", "rotationStart", "tangentialAccelVariance"}) {
        dictionary[key] = Value(0.0f);
    }
}

// The four bursts side by side, one row per key, in the columns of `Burst`.
enum Burst { EXPLODE, FIREWORK, MAGIC_IN, MAGIC_OUT };

struct Row {
    const char* key;
    // Indexed by `Burst`, so the order of the enum is the order of the columns. A row written with
    // fewer than four numbers still compiles and the rest become 0.
    float values[4];
};

// clang-format off
constexpr Row ROWS[] = {
    //                                explode  firework   magic in  magic out
    {"angle",                         {0.0f,     90.0f,    270.0f,     90.0f}},
    {"angleVariance",               {180.0f,    360.0f,      0.0f,      0.0f}},
    {"duration",                     {0.05f,      0.1f,      0.3f,      0.3f}},
    {"maxParticles",                {400.0f,  11200.0f,     81.0f,     81.0f}},
    {"particleLifespan",              {0.2f,      1.6f,      0.3f,      0.3f}},
    {"particleLifespanVariance",      {0.1f,      0.2f,      0.0f,      0.0f}},
    {"speed",                       {680.0f,     82.0f,    255.0f,    255.0f}},
    {"speedVariance",                {20.0f,    271.0f,    155.0f,    155.0f}},
    {"gravityx",                      {0.0f,      0.0f,      1.0f,      1.0f}},
    {"gravityy",                      {0.0f,   -400.0f,     40.0f,     40.0f}},
    {"radialAcceleration",         {-800.0f,      0.0f,      0.0f,      0.0f}},
    {"tangentialAcceleration",     {-700.0f,      0.0f,      0.0f,      0.0f}},
    {"sourcePositionx",             {416.0f,    326.0f,    318.0f,    318.0f}},
    {"sourcePositiony",             {774.0f,    652.0f,    478.0f,    478.0f}},
    {"sourcePositionVariancex",       {0.0f,      0.0f,     30.0f,     30.0f}},
    {"sourcePositionVariancey",       {0.0f,      0.0f,     80.0f,     80.0f}},
    {"startParticleSize",           {163.0f,      5.0f,     60.0f,     60.0f}},
    {"startParticleSizeVariance",    {10.0f,      5.0f,     26.0f,     26.0f}},
    {"finishParticleSize",           {-1.0f,     -1.0f,     68.0f,     68.0f}},
    {"rotationStartVariance",         {0.0f,      0.0f,    107.0f,    107.0f}},
    {"startColorRed",                 {1.0f,      0.5f,      0.4f,      1.0f}},
    {"startColorGreen",               {0.4f,      0.5f,      0.2f,      0.2f}},
    {"startColorBlue",                {0.2f,      0.5f,      1.0f,      0.2f}},
    {"startColorAlpha",              {0.89f,      1.0f,      1.0f,      1.0f}},
    {"startColorVarianceRed",         {0.0f,     0.44f,      0.2f,      0.2f}},
    {"startColorVarianceGreen",       {0.0f,     0.44f,      0.2f,      0.2f}},
    {"startColorVarianceBlue",        {0.0f,     0.44f,      0.2f,      0.2f}},
    {"startColorVarianceAlpha",       {0.0f,      0.0f,      0.5f,      0.5f}},
    {"finishColorRed",                {0.0f,      0.5f,      0.0f,      0.0f}},
    {"finishColorGreen",              {0.0f,      0.5f,      0.0f,      0.0f}},
    {"finishColorBlue",               {0.0f,      0.5f,      0.0f,      0.0f}},
    {"finishColorAlpha",              {1.0f,      0.5f,      1.0f,      1.0f}},
    {"finishColorVarianceRed",        {0.0f,      0.5f,      0.0f,      0.0f}},
    {"finishColorVarianceGreen",      {0.0f,      0.5f,      0.0f,      0.0f}},
    {"finishColorVarianceBlue",       {0.0f,      0.5f,      0.0f,      0.0f}},
};
// clang-format on

struct Texture {
    const char* file;
    // Goes into the dictionary beside the file name every time; the choice between the two is not
    // made here.
    const char* embedded;  // base64 of a gzip PNG: used when the file is missing
};

// One entry per `Burst`, in the enum's order. The array takes its size from this list, so a new
// burst without an entry here would index past its end. Three bursts share the same embedded
// picture but keep separate file names, so each can be given its own file.
const Texture TEXTURES[] = {
    {"particle_explode.png", particle_images::EXPLODE},
    {"particle_firework.png", particle_images::SPARK},
    {"particle_magic_in.png", particle_images::SPARK},
    {"particle_magic_out.png", particle_images::SPARK},
};

// Builds the full map for one burst by walking every row and taking a single column. For MAGIC_IN,
// index 2, the "angle" row gives 270 and "startColorBlue" gives 1.0; MAGIC_OUT, index 3, gives 90
// and 0.2. Apart from those two keys and "startColorRed", the two magic columns are equal.
ValueMap dictionaryOf(Burst burst) {
    ValueMap d;
    for (const Row& row : ROWS) {
        // All table values are stored as floats, even counts such as "maxParticles".
        d[row.key] = Value(row.values[burst]);
    }
    // Blend keys are GL enums, stored as integers: source alpha, one (additive) for all four.
    d["blendFuncSource"] = Value(770);
    d["blendFuncDestination"] = Value(1);
    d["textureFileName"] = Value(TEXTURES[burst].file);
    d["textureImageData"] = Value(TEXTURES[burst].embedded);
    addZeroKeys(d);
    return d;
}

// Shared last step of the four create functions. The system comes back without a parent, so the
// caller has to add it to the scene.
engine::ParticleSystemQuad* createFromDictionary(const ValueMap& dictionary) {
    engine::ParticleSystemQuad* system =
        engine::ParticleSystemQuad::create(engine::ParticleSettings::fromDictionary(dictionary));
    // A failed creation is passed on as null, so callers need to check before using the result.
    if (system) {
        // The burst's parent is its only owner; it leaves when its last particle is gone.
        system->setAutoRemoveOnFinish(true);
    }
    return system;
}

}  // namespace

namespace ParticleHelper {

ValueMap getExplodeDictionary() {
    return dictionaryOf(EXPLODE);
}
ValueMap getFireworkDictionary() {
    return dictionaryOf(FIREWORK);
}
ValueMap getMagicInDictionary() {
    return dictionaryOf(MAGIC_IN);
}
ValueMap getMagicOutDictionary() {
    return dictionaryOf(MAGIC_OUT);
}

engine::ParticleSystemQuad* createExplodeParticle() {
    return createFromDictionary(getExplodeDictionary());
}

engine::ParticleSystemQuad* createFireworkParticle() {
    return createFromDictionary(getFireworkDictionary());
}

engine::ParticleSystemQuad* createMagicInParticle() {
    return createFromDictionary(getMagicInDictionary());
}

engine::ParticleSystemQuad* createMagicOutParticle() {
    return createFromDictionary(getMagicOutDictionary());
}

}  // namespace ParticleHelper
