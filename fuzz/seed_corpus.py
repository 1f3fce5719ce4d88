#!/usr/bin/env python3
"""Writes the seed corpus of each fuzz target into fuzz/corpus/<target>/.

The seeds are small, readable starting points; the fuzzer mutates from them. Run it again after changing a seed
here; scripts/fuzz never writes into fuzz/corpus/.
"""

import pathlib
import shutil

HERE = pathlib.Path(__file__).resolve().parent

# --- fuzz_editor: one byte for the decimal separator, then edits (see fuzz_editor.cpp) ------------------------

SLIDER, DECIMAL, HEX, CODE, TARGET, LOWER_CASE = range(6)
RED, GREEN, BLUE = range(3)


def op(kind, channel=RED, high=False):
    """The smallest edit byte of that kind and channel, at or above 128 when high is set."""
    for value in range(256):
        if value % 6 == kind and (value // 8) % 3 == channel and (value >= 128) == high:
            return value
    raise ValueError((kind, channel, high))


def slider(channel, value):
    if 0 <= value <= 255:
        return bytes([op(SLIDER, channel), value])
    return bytes([op(SLIDER, channel, True)]) + (value & 0xFFFFFFFF).to_bytes(4, "big")


def text(kind, channel, value):
    data = value.encode("utf-8", "surrogatepass") if isinstance(value, str) else value
    return bytes([op(kind, channel), len(data)]) + data


def code(value):
    return text(CODE, RED, value)


def target(foreground):
    return bytes([op(TARGET, RED, foreground)])


def lower_case(value):
    return bytes([op(LOWER_CASE), value & 0xFF])


POINT, COMMA = b"\x00", b"\x01"

EDITOR_SEEDS = {
    "nothing": POINT,
    "sliders": POINT + slider(RED, 10) + slider(GREEN, 128) + slider(BLUE, 255) + slider(RED, 0),
    "sliders-out-of-range": POINT + slider(RED, -1) + slider(GREEN, 256) + slider(BLUE, -2147483648)
    + slider(RED, 2147483647),
    "decimals": POINT + text(DECIMAL, RED, "10") + text(DECIMAL, GREEN, "300") + text(DECIMAL, BLUE, "1.5")
    + text(DECIMAL, RED, "") + text(DECIMAL, GREEN, " 7"),
    "decimals-comma": COMMA + text(DECIMAL, RED, "2,5") + text(DECIMAL, GREEN, "1.5") + text(DECIMAL, BLUE, "-0"),
    "decimals-hostile": POINT + text(DECIMAL, RED, "1e2") + text(DECIMAL, GREEN, "0x1F")
    + text(DECIMAL, BLUE, "\U0001F600\U0001F600") + text(DECIMAL, RED, b"\xff\xfe") + text(DECIMAL, GREEN, "\u05d0"),
    "hex": POINT + text(HEX, RED, "A") + text(HEX, GREEN, "ff") + text(HEX, BLUE, "G") + text(HEX, RED, "")
    + text(HEX, GREEN, "\U0001F600"),
    "codes": POINT + code("#102030") + code("#abcdef") + code("#abc") + code("123456") + code("#GGGGGG")
    + code("#1020304") + code(""),
    "targets": POINT + code("#102030") + target(True) + code("#FFFF00") + target(False) + target(False)
    + target(True),
    "lower-case": POINT + code("#ABCDEF") + lower_case(1) + lower_case(2) + lower_case(5) + lower_case(-1)
    + lower_case(0),
    "mixed": COMMA + slider(GREEN, 10) + target(True) + text(DECIMAL, BLUE, "300") + code("#1e90ff")
    + lower_case(1) + text(HEX, RED, "7") + target(False) + code("#\x01\x7f") + slider(BLUE, 99),
}

# --- fuzz_settings: the contents of the settings file ---------------------------------------------------------

SAVED = (
    "[Prismel]\nBackground=True\nBlue=48\nForeground=False\nGreen=32\nLeft=6712.5\nLowerCase=0\nOnTop=0\n"
    "OtherColour=#000000\nRed=16\nTop=5587.5\n"
)

SETTINGS_SEEDS = {
    "empty": "",
    "saved": SAVED,
    "foreground": "[Prismel]\nForeground=True\nBackground=False\nRed=0\nGreen=0\nBlue=128\nOtherColour=#FFFF00\n",
    "lower-case": "[Prismel]\nLowerCase=1\nRed=171\nGreen=205\nBlue=239\n",
    "grey-check-boxes": "[Prismel]\nOnTop=2\nLowerCase=2\n",
    "unreadable-values": "[Prismel]\nTop=abc\nLeft=1e40\nOnTop=7\nLowerCase=-1\nForeground=maybe\nBackground=\n"
    "Red=300\nGreen=-5\nBlue=x\n",
    "both-targets": "[Prismel]\nForeground=True\nBackground=True\n",
    "neither-target": "[Prismel]\nForeground=0\nBackground=false\n",
    "long-texts": "[Prismel]\nRed=" + "9" * 300 + "\nOtherColour=#" + "A" * 300 + "\n",
    "unicode": "[Prismel]\nRed=\U0001F600\U0001F600\nGreen=\u05d0\u05d1\nBlue=1\u202e2\nOtherColour=\U0001F600#FF\n",
    "escapes": '[Prismel]\nRed="1\\x1\\n"\nGreen=\\t12\nBlue=" 7 "\nOtherColour=\\"#102030\\"\n',
    "lists": "[Prismel]\nRed=1,2\nOtherColour=#10,20,30\nTop=1,5\n",
    "variants": "[Prismel]\nRed=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x10)\nGreen=@ByteArray(32)\nBlue=@Invalid()\n"
    "Top=@Point(1 2)\nOtherColour=@Rect(0 0 1 1)\n",
    "other-sections": "; written by hand\n[General]\nRed=1\n[Other]\nx=1\n\n[Prismel]\nRed=10\n[prismel]\nRed=20\n",
    "crlf-bom": "\ufeff[Prismel]\r\nRed=10\r\nGreen=20\r\n",
    "no-equals": "[Prismel]\nRed=10\nno equals sign here\n",
    "unclosed-section": "[Prismel\nRed=10\n",
    "nul": "[Prismel]\nRed=1\x000\n",
    # Found by the fuzzer: a quote never closed in another section took in the [Prismel] section added after it.
    "quote-never-closed": '[Other]\nRed="1\\x1\\n\nOtherColour=\\"#102030\\"\n',
    # Positions as earlier builds wrote them in locales with their own digits, signs and marks (ar_SA, fa_IR, he_IL,
    # ps_AF), and check values in Arabic-Indic digits.
    "native-digits": "[Prismel]\nTop=\u061c-\u0666\u0660\u0665\u0662\u066b\u0665\n"
    "Left=\u200e\u2212\u06f6\u06f0\u06f5\u06f2\u066b\u06f5\nOnTop=\u0661\nLowerCase=\u06f2\n",
    "direction-marks": "[Prismel]\nTop=\u200e-300\nLeft=\u200e-\u200e\u06f1\u06f5\nForeground=\u0660\n",
    "native-exponents": "[Prismel]\nTop=\u0661\u066b\u0665\u0627\u0633\u061c+\u0662\n"
    "Left=\u06f1\u066b\u06f5\u00d7\u06f1\u06f0^\u200e+\u06f2\n",
}

SETTINGS_DICTIONARY = [
    "[Prismel]", "[General]", "Top=", "Left=", "OnTop=", "LowerCase=", "Foreground=", "Background=", "Red=",
    "Green=", "Blue=", "OtherColour=", "True", "False", "#", "\\x", "\\n", '"', ",", ";", "=", "\\r\\n",
    "@Variant(", "@ByteArray(", "@Point(", "@Rect(", "@Size(", "@Invalid()", "%U", "\U0001F600", "\u202e",
    "\r\n", "\x00",
    "1e38", "-32768", "65536", "255",
    "\u0660", "\u0661", "\u0665", "\u0669", "\u06f0", "\u06f5", "\u09e6", "\u1040", "\uff10", "\u066b", "\u066c",
    "\u061c", "\u200e", "\u200f", "\u2212", "\u0627\u0633", "\u00d7\u06f1\u06f0^",
]


# --- fuzz_css_colour: any text that a clipboard or a drop could bring -----------------------------------------

CSS_COLOUR_SEEDS = {
    "hash": "#1e90ff",
    "hash-short": "#abc",
    "hash-alpha": "#1E90FF80",
    "bare": "1E90FF",
    "hex-literal": "0x1E90FF",
    "rgb-commas": "rgb(30, 144, 255)",
    "rgb-spaces": "rgb(30 144 255 / 50%)",
    "rgb-percent": "rgba(10%, 50.5%, 100%, .5)",
    "rgb-rounding": "rgb(300, -5, 127.5)",
    "hsl": "hsl(210, 100%, 56%)",
    "hsl-units": "hsl(0.5turn 100% 50%) hsl(3.1rad 1% 2%) hsl(200grad 100 50) hsl(210deg 100% 50%)",
    "named": "LightGoldenRodYellow",
    "declaration": ".button {\n  color: tomato !important;\n}\n",
    "junk": "hello world, redirect tangent",
    "exponents": "rgb(1e2 2E-1 +3.5e+1)",
    "hwb": "hwb(194 0% 0% / .5) hwb(none 100% 0%)",
    "lab-lch": "lab(29.2345% 39.3825 20.0664) lch(52.2345% 72.2 56.2 / .5) lab(29.69% 44.888% -29.04%)",
    "oklab-oklch": "--color-red-500: oklch(63.7% 0.237 25.331);\n--x: oklab(0.65125 -0.0320 0.1274 / none);",
    "color-function": "color(display-p3 1 0 0) color(rec2020 0.42053 0.979780 0.00579) color(xyz-d50 0.2 0.3 0.4)"
    " color(srgb-linear 50% none 1) color(a98-rgb 1 0.5 0.2) color(prophoto-rgb 1 0 1)",
    "color-mix": "color-mix(in oklch longer hue, tomato 30%, lab(50 40 -60) 90%)"
    " color-mix(in hsl decreasing hue, red, blue) color-mix(white 10%, color-mix(in srgb, red, blue))",
    "relative": "rgb(from #1e90ff r g calc(b / 2)) oklch(from tomato calc(l + 0.1) c calc(h * (2 - 1)))"
    " color(from color(display-p3 1 0 0) srgb r g b / calc(alpha * 50%))",
    "unreadable": "color: var(--brand); rgb(var(--r) 0 0) light-dark(red, blue) currentColor color(--mine 1 2 3)",
    "deep": "color-mix(in srgb, " * 30 + "red, blue" + ")" * 30,
}

CSS_COLOUR_DICTIONARY = ["rgb(", "rgba(", "hsl(", "hsla(", "deg", "turn", "rad", "grad", "none", "%", "/", ",", "#",
                         "0x", "e+", "e-", "grey", "gray", "aqua", "dodgerblue", "color: ", ";",
                         "hwb(", "lab(", "lch(", "oklab(", "oklch(", "color(", "color-mix(", "from ", "calc(", "in ",
                         " hue", "shorter", "longer", "increasing", "decreasing", "srgb", "srgb-linear", "display-p3",
                         "display-p3-linear", "a98-rgb", "prophoto-rgb", "rec2020", "xyz", "xyz-d50", "xyz-d65",
                         "alpha", "infinity", "pi", "var(--", "env(", "currentcolor", "light-dark(", "transparent",
                         "*", "+", " - "]


def write_corpus(name, seeds):
    folder = HERE / "corpus" / name
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for seed_name, content in seeds.items():
        data = content.encode("utf-8") if isinstance(content, str) else content
        (folder / seed_name).write_bytes(data)


def dictionary_entry(token):
    out = ""
    for byte in token.encode("utf-8"):
        character = chr(byte)
        if character in '\\"' or not 0x20 <= byte < 0x7F:
            out += "\\x%02X" % byte
        else:
            out += character
    return '"' + out + '"'


def main():
    write_corpus("fuzz_editor", EDITOR_SEEDS)
    write_corpus("fuzz_settings", SETTINGS_SEEDS)
    write_corpus("fuzz_css_colour", CSS_COLOUR_SEEDS)
    lines = ["# Tokens of the settings file for fuzz_settings (libFuzzer -dict); written by seed_corpus.py."]
    lines += [dictionary_entry(token) for token in SETTINGS_DICTIONARY]
    (HERE / "fuzz_settings.dict").write_text("\n".join(lines) + "\n")
    lines = ["# Tokens of CSS colours for fuzz_css_colour (libFuzzer -dict); written by seed_corpus.py."]
    lines += [dictionary_entry(token) for token in CSS_COLOUR_DICTIONARY]
    (HERE / "fuzz_css_colour.dict").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
