#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/<Name>/.

The seeds are small valid inputs of each format, plus a few near misses, so the fuzzers start
from the shapes the game really reads. Inputs that once crashed a target are kept in the same
folders by hand (named crash-*) and are not touched here. Run from anywhere:
    python3 fuzz/make_corpus.py
"""

import base64
import gzip
import os
import re
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
MASK = 0xFFFFFFFF


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


# --- PNG -------------------------------------------------------------------------------------

def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, depth, colour, rows, palette=None, transparency=None, interlace=0):
    """A PNG of pre-packed scanlines (filter byte included)."""
    out = b"\x89PNG\r\n\x1a\n"
    out += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace))
    if palette is not None:
        out += png_chunk(b"PLTE", palette)
    if transparency is not None:
        out += png_chunk(b"tRNS", transparency)
    out += png_chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    out += png_chunk(b"IEND", b"")
    return out


def rgba_pixels(width, height):
    return bytes((x * 40 + y * 7) & 0xFF if c < 3 else 255 - 16 * x
                 for y in range(height) for x in range(width) for c in range(4))


def rgba_png(width, height):
    pixels = rgba_pixels(width, height)
    rows = [b"\x00" + pixels[y * width * 4:(y + 1) * width * 4] for y in range(height)]
    return png(width, height, 8, 6, rows)


def png_seeds():
    yield "rgba_4x4.png", rgba_png(4, 4)
    # 1-bit grey, 8 × 2: the smallest pixels a PNG can pack.
    yield "grey1_8x2.png", png(8, 2, 1, 0, [b"\x00\xa5", b"\x00\x5a"])
    # Palette with transparency, 3 × 3, 4-bit indices.
    yield "palette_3x3.png", png(3, 3, 4, 3, [b"\x00\x01\x20", b"\x00\x12\x00", b"\x00\x20\x10"],
                                 palette=b"\xff\x00\x00\x00\xff\x00\x00\x00\xff",
                                 transparency=b"\x80\xff")
    # 16-bit grey with alpha, 2 × 2, with the Sub and Up filters.
    yield "greyalpha16_2x2.png", png(2, 2, 16, 4, [b"\x01\x12\x34\xff\xff\x00\x10\x00\x00",
                                                   b"\x02\x00\x00\x00\x01\x00\x02\x00\x03"])
    # An interlaced 1 × 1 RGB: only the first pass has a pixel.
    yield "rgb_interlaced_1x1.png", png(1, 1, 8, 2, [b"\x00\x10\x20\x30"], interlace=1)
    # Near misses: a cut-off stream and a header claiming a gigantic image.
    yield "truncated.png", rgba_png(4, 4)[:60]
    big = bytearray(rgba_png(2, 2))
    big[16:24] = struct.pack(">II", 16384, 16384)
    big[29:33] = struct.pack(">I", zlib.crc32(bytes(big[12:29])))
    yield "huge_header.png", bytes(big)


# --- texture container ------------------------------------------------------------------------

def texture_key():
    with open(os.path.join(HERE, "..", "CMakeLists.txt")) as cmake:
        found = re.search(r'set\(MIRAVEL_TEXTURE_KEY "([^"]+)"', cmake.read())
    return [int(part, 16) for part in found.group(1).split(";")]


def xxtea_encipher(words, key):
    n = len(words)
    delta = 0x9E3779B9
    rounds = 6 + 52 // n
    total = 0
    z = words[n - 1]
    while rounds:
        total = (total + delta) & MASK
        e = (total >> 2) & 3
        for p in range(n):
            y = words[(p + 1) % n]
            mx = ((((z >> 5) ^ (y << 2) & MASK) + ((y >> 3) ^ (z << 4) & MASK)) & MASK) ^ \
                 (((total ^ y) + (key[(p & 3) ^ e] ^ z)) & MASK)
            words[p] = (words[p] + mx) & MASK
            z = words[p]
        rounds -= 1
    return words


def container(width, height, pixels, encrypt):
    stream = zlib.compress(pixels, 9)
    payload = stream
    flags = 0
    if encrypt:
        flags = 1
        words = max(2, (len(stream) + 3) // 4)
        padded = stream + b"\x00" * (words * 4 - len(stream))
        enciphered = xxtea_encipher(list(struct.unpack("<%dI" % words, padded)), texture_key())
        payload = struct.pack("<%dI" % words, *enciphered)
    header = b"MRVT" + struct.pack("<IIIIII", flags, width, height, len(payload), len(stream),
                                   zlib.crc32(pixels))
    return header + payload


def container_seeds():
    yield "plain_4x4.pvr.ccz", container(4, 4, rgba_pixels(4, 4), False)
    yield "encrypted_8x2.pvr.ccz", container(8, 2, rgba_pixels(8, 2), True)
    yield "encrypted_1x1.pvr.ccz", container(1, 1, b"\x01\x02\x03\x04", True)
    damaged = bytearray(container(4, 4, rgba_pixels(4, 4), False))
    damaged[24] ^= 0xFF  # CRC
    yield "bad_crc.pvr.ccz", bytes(damaged)
    yield "truncated.pvr.ccz", container(4, 4, rgba_pixels(4, 4), True)[:40]


# --- embedded particle image ------------------------------------------------------------------

def embedded_seeds():
    image = rgba_png(4, 4)
    yield "gzip_png.txt", base64.b64encode(gzip.compress(image, 9, mtime=0))
    yield "zlib_png.txt", base64.b64encode(zlib.compress(image, 9))
    yield "plain_png.txt", base64.b64encode(image)
    wrapped = base64.b64encode(gzip.compress(image, 9, mtime=0)).decode()
    yield "wrapped.txt", "\n".join(wrapped[i:i + 64] for i in range(0, len(wrapped), 64)) + "\n"
    yield "unpadded.txt", base64.b64encode(b"\x1f\x8b\x08").rstrip(b"=")
    yield "bad_alphabet.txt", "H4sI*AAAA"


# --- bitmap font ------------------------------------------------------------------------------

FONT = """info face="Seed Sans" size=32 bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=2,2,2,2 spacing=1,1 outline=0
common lineHeight=38 base=30 scaleW=256 scaleH=128 pages={pages} packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4
page id=0 file="seed_0.png"
{extra_page}chars count=6
char id=32   x=0   y=0   width=0   height=0   xoffset=0   yoffset=0   xadvance=9   page=0  chnl=15
char id=65   x=2   y=2   width=22  height=26  xoffset=-1  yoffset=4   xadvance=21  page=0  chnl=15
char id=66   x=26  y=2   width=18  height=26  xoffset=1   yoffset=4   xadvance=20  page=0  chnl=15
char id=48   x=46  y=2   width=18  height=27  xoffset=0   yoffset=4   xadvance=19  page={digit_page}  chnl=15
char id=120  x=66  y=2   width=16  height=19  xoffset=0   yoffset=11  xadvance=16  page=0  chnl=15
char id=8364 x=84  y=2   width=20  height=26  xoffset=0   yoffset=4   xadvance=20  page=0  chnl=15
kernings count=2
kerning first=65  second=66  amount=-2
kerning first=66  second=65  amount=-1
"""


def font_seeds():
    yield "one_page.fnt", FONT.format(pages=1, extra_page="", digit_page=0)
    yield "two_pages.fnt", FONT.format(pages=2, extra_page='page id=1 file="seed_1.png"\n',
                                       digit_page=1)
    yield "crlf_bom.fnt", "\ufeff" + FONT.format(pages=1, extra_page="", digit_page=0).replace(
        "\n", "\r\n")
    yield "extremes.fnt", ("common lineHeight=2147483647 base=-2147483648 pages=1\n"
                           'page id=0 file="x.png"\n'
                           "char id=65 x=0 y=0 width=2147483647 height=2147483647 "
                           "xoffset=2147483647 yoffset=2147483647 xadvance=2147483647\n"
                           "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 "
                           "xadvance=-2147483648\n"
                           "kerning first=65 second=65 amount=-2147483648\n")


# --- sprite sheet -----------------------------------------------------------------------------

def sheet(texture, frames, size="{64,32}"):
    entries = ""
    for name, frame, offset, rotated, colour_rect, source in frames:
        entries += ("    <key>%s</key>\n    <dict>\n"
                    "      <key>frame</key>\n      <string>%s</string>\n"
                    "      <key>offset</key>\n      <string>%s</string>\n"
                    "      <key>rotated</key>\n      <%s/>\n"
                    "      <key>sourceColorRect</key>\n      <string>%s</string>\n"
                    "      <key>sourceSize</key>\n      <string>%s</string>\n"
                    "    </dict>\n") % (name, frame, offset, "true" if rotated else "false",
                                        colour_rect, source)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n<dict>\n  <key>frames</key>\n  <dict>\n' + entries +
            "  </dict>\n  <key>metadata</key>\n  <dict>\n"
            "    <key>format</key>\n    <integer>2</integer>\n"
            "    <key>realTextureFileName</key>\n    <string>%s</string>\n"
            "    <key>size</key>\n    <string>%s</string>\n"
            "    <key>textureFileName</key>\n    <string>%s</string>\n"
            "  </dict>\n</dict>\n</plist>\n") % (texture, size, texture)


GEMS = [
    ("gem_01.png", "{{0,0},{20,24}}", "{1,-1}", False, "{{3,1},{20,24}}", "{24,24}"),
    ("gem_02.png", "{{22,0},{24,18}}", "{0,0}", True, "{{0,3},{24,18}}", "{24,24}"),
    ("button.png", "{{48,0},{16,32}}", "{0,0}", False, "{{0,0},{16,32}}", "{16,32}"),
]


def sheet_seeds():
    yield "png_sheet.plist", sheet("sheet.png", GEMS)
    yield "container_sheet.plist", sheet("sheet.pvr.ccz", GEMS)
    yield "outside_texture.plist", sheet("sheet.png", [
        ("gem_01.png", "{{60,0},{20,24}}", "{0,0}", False, "{{0,0},{20,24}}", "{20,24}"),
        ("a", "{{0,0},{1e30,1}}", "{0,0}", True, "{{0,0},{1,1}}", "{1,1}")])
    yield "missing_texture.plist", sheet("nowhere.png", GEMS)
    yield "not_a_plist.plist", "<plist><dict><key>frames</key><dict><key>a</key>"


# --- particle dictionary ----------------------------------------------------------------------

# Must match KEYS in ParticleDictionaryFuzz.cpp.
PARTICLE_KEYS = [
    "angle", "angleVariance", "blendFuncDestination", "blendFuncSource", "duration",
    "emitterType", "finishColorAlpha", "finishColorBlue", "finishColorGreen", "finishColorRed",
    "finishColorVarianceAlpha", "finishColorVarianceBlue", "finishColorVarianceGreen",
    "finishColorVarianceRed", "finishParticleSize", "finishParticleSizeVariance", "gravityx",
    "gravityy", "maxParticles", "maxRadius", "maxRadiusVariance", "minRadius",
    "minRadiusVariance", "particleLifespan", "particleLifespanVariance", "radialAccelVariance",
    "radialAcceleration", "rotatePerSecond", "rotatePerSecondVariance", "rotationEnd",
    "rotationEndVariance", "rotationStart", "rotationStartVariance", "sourcePositionVariancex",
    "sourcePositionVariancey", "sourcePositionx", "sourcePositiony", "speed", "speedVariance",
    "startColorAlpha", "startColorBlue", "startColorGreen", "startColorRed",
    "startColorVarianceAlpha", "startColorVarianceBlue", "startColorVarianceGreen",
    "startColorVarianceRed", "startParticleSize", "startParticleSizeVariance",
    "tangentialAccelVariance", "tangentialAcceleration", "textureFileName", "textureImageData"]


def particle_input(seed, frames, last_step, entries):
    out = struct.pack("<IBf", seed, frames, last_step)
    for key, value in entries:
        if key in PARTICLE_KEYS:
            out += bytes([PARTICLE_KEYS.index(key)])
        else:
            encoded = key.encode()
            out += bytes([255, len(encoded)]) + encoded
        if value is None:
            out += b"\x00"
        elif isinstance(value, bool):
            out += b"\x01" + bytes([value])
        elif isinstance(value, int):
            out += b"\x02" + struct.pack("<i", value)
        elif isinstance(value, float):
            out += b"\x03" + struct.pack("<f", value)
        else:
            encoded = value.encode()
            out += b"\x05" + struct.pack("<H", len(encoded)) + encoded
    return out


def particle_seeds():
    explode = [("angle", 0.0), ("angleVariance", 180.0), ("duration", 0.05),
               ("maxParticles", 400.0), ("particleLifespan", 0.2),
               ("particleLifespanVariance", 0.1), ("speed", 680.0), ("speedVariance", 20.0),
               ("radialAcceleration", -800.0), ("tangentialAcceleration", -700.0),
               ("startParticleSize", 163.0), ("startParticleSizeVariance", 10.0),
               ("finishParticleSize", -1.0), ("startColorRed", 1.0), ("startColorGreen", 0.4),
               ("startColorBlue", 0.2), ("startColorAlpha", 0.89), ("finishColorAlpha", 1.0),
               ("blendFuncSource", 770), ("blendFuncDestination", 1),
               ("textureFileName", "particle_explode.png")]
    yield "explode.bin", particle_input(1, 12, 1 / 60, explode)
    radius = [("emitterType", 1.0), ("maxParticles", 50.0), ("particleLifespan", 0.5),
              ("maxRadius", 80.0), ("maxRadiusVariance", 10.0), ("minRadius", -1.0),
              ("rotatePerSecond", 360.0), ("duration", -1.0), ("startParticleSize", 8.0),
              ("finishParticleSize", 2.0), ("startColorAlpha", 1.0),
              ("textureImageData",
               base64.b64encode(gzip.compress(rgba_png(2, 2), 9, mtime=0)).decode())]
    yield "radius_embedded.bin", particle_input(7, 6, 0.5, radius)
    hostile = [("maxParticles", "1e40"), ("particleLifespan", 1e-38),
               ("particleLifespanVariance", 3.0e38), ("speed", float("inf")),
               ("angle", float("nan")), ("blendFuncSource", 12345), ("duration", True),
               ("unknownKey", None), ("startColorRed", "abc")]
    yield "hostile.bin", particle_input(3, 2, float("inf"), hostile)


# --- save file --------------------------------------------------------------------------------

def varint(value):
    value &= (1 << 64) - 1  # negative int32 values are sign-extended to ten bytes
    out = b""
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out += bytes([byte | 0x80])
        else:
            return out + bytes([byte])


def vfield(number, value):
    return varint(number << 3) + varint(value)


def mfield(number, body):
    return varint(number << 3 | 2) + varint(len(body)) + body


def ffield(number, value):
    return varint(number << 3 | 5) + struct.pack("<f", value)


def gem(kind, x, y):
    return mfield(1, vfield(1, kind) + vfield(2, x) + vfield(3, y))


def save(tutorial=1000, gems=(), fame=(3, 1), dead_end=False, current_level=4, completed=(2, 3),
         statistics=((1, 12), (2, 3)), power=(25, 20000), cheat=40.0, upgrade=120.0,
         achieved=(1,), audio=True, extra=b""):
    out = vfield(1, tutorial)
    out += mfield(3, b"".join(gem(*g) for g in gems))
    out += mfield(4, vfield(1, fame[0]) + vfield(2, fame[1]))
    out += mfield(5, vfield(1, 1) if dead_end else b"")
    levels = b"".join(mfield(1, vfield(1, t) + (vfield(2, 1) if t in completed else b""))
                      for t in range(2, 12))
    out += mfield(6, levels + vfield(2, current_level))
    out += mfield(7, b"".join(mfield(1, vfield(1, k) + vfield(2, v)) for k, v in statistics))
    out += mfield(8, vfield(1, power[0]) + vfield(2, power[1]) + vfield(3, 1) + vfield(4, 1))
    out += mfield(9, ffield(1, cheat) if cheat else b"")
    out += mfield(10, ffield(1, upgrade) if upgrade else b"")
    out += mfield(11, b"".join(mfield(1, vfield(1, a) + (vfield(2, 1) if a in achieved else b""))
                               for a in range(1, 13)))
    out += vfield(13, 1 if audio else 0) + extra
    return out


def save_seeds():
    yield "empty_message.bin", b""
    yield "mid_game.bin", save(gems=[(0, 0, 0), (1, 1, 0), (3, 2, 3), (2, 3, 3)])
    yield "tutorial.bin", save(tutorial=1, gems=[(0, 1, 1), (0, 2, 1)], current_level=2,
                               completed=(), achieved=(), cheat=0.0, upgrade=0.0)
    full = [((x + y) % 11, x, y) for x in range(4) for y in range(4)]
    yield "dead_end_full_board.bin", save(gems=full, dead_end=True, fame=(10, 10),
                                          current_level=11, completed=tuple(range(2, 11)))
    # Records no save writes: cells off the board and twice over, types beyond the gems, levels
    # and achievements that do not exist, extreme counters and a bonus progress of NaN.
    yield "records_no_save_writes.bin", save(
        tutorial=7,
        gems=[(5, -1, 2), (99, 1, 1), (-3, 1, 1), (2, 4, 0), (11, 3, 3), (0, 2147483647, 0)],
        fame=(-5, 2147483647), current_level=-2147483648, completed=(0, 12, 11),
        statistics=((-1, 5), (2147483647, -2147483648), (3, 2147483647)),
        power=(-2147483648, -1), cheat=float("nan"), upgrade=float("inf"), achieved=(0, 13, 12))
    # Unknown fields of every wire type, which the reader skips.
    yield "unknown_fields.bin", save(gems=[(1, 0, 0)], extra=vfield(2, 7) + mfield(12, b"xyz") +
                                     varint(14 << 3 | 1) + b"\x00" * 8 + ffield(15, 1.0))
    yield "truncated.bin", save(gems=[(1, 0, 0), (2, 1, 0)])[:25]


def main():
    for name, data in png_seeds():
        write("PngDecoder", name, data)
    for name, data in container_seeds():
        write("TextureContainer", name, data)
    for name, data in embedded_seeds():
        write("EmbeddedImage", name, data)
    for name, data in font_seeds():
        write("BMFont", name, data)
    for name, data in sheet_seeds():
        write("SpriteSheet", name, data)
    for name, data in particle_seeds():
        write("ParticleDictionary", name, data)
    # Both save targets read the same input: the message before scrambling.
    for name, data in save_seeds():
        write("SaveFile", name, data)
        write("SaveLoad", name, data)


if __name__ == "__main__":
    main()
