// ColorExtension: colour conversions (8-bit channels, HTML hex, rich-text colour tags) and the
// 140 named HTML colours, each opaque with channels of the standard 8-bit value over 255.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/math/color.h"

namespace ka {

namespace color_extension_detail {
// Splits a packed 0xRRGGBB value into channels, red in bits 16 to 23 and blue in the lowest eight.
// Anything above bit 23 is masked off, so 0xFF112233 gives the same colour as 0x112233 and alpha
// cannot be passed this way. It stays outside ColorExtension because a static constexpr member
// function cannot be used to initialise constexpr members of its own class while that class is
// still incomplete.
constexpr Color NamedRgb(std::uint32_t rgb) {
  // Dividing by 255 rather than 256 makes 0xFF come out as exactly 1.0 and 0x00 as exactly 0. A
  // byte of 0x80 becomes 128 / 255, about 0.502, so it is not quite one half.
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}
}  // namespace color_extension_detail

// Has only static members, so it needs no instance and carries no state between calls. By the
// contracts below, ColorToHex output can go straight back into HexToColor, which supplies the
// missing "#". The failure result (0, 0, 0, 0) is also what "#00000000" means, so a caller who
// must tell bad input from transparent black has to check the text itself.
class ColorExtension {
 public:
  // One row of the table returned by NamedColors, tying a colour to its text name so that code can
  // list or search the colours at run time.
  struct NamedColor {
    // A view does not own its characters, so the text behind it must outlive the entry; a string
    // literal does.
    std::string_view name;
    // Held by value, so an entry stays complete without pointing back at the constant it
    // describes.
    Color color;
  };

  /// Colour (red / 255, green / 255, blue / 255, alpha); the integers are not clamped.
  static Color RGBToColor(int red, int green, int blue, float alpha = 1.0f);
  /// Reads "#RRGGBB", "#RRGGBBAA", "#RGB" or "#RGBA" (either case); a text with no "#" at all gets
  /// one in front first. Anything else gives (0, 0, 0, 0).
  static Color HexToColor(std::string_view hex);
  /// The same colour with its alpha replaced.
  static Color WithAlpha(Color color, float alpha);
  /// Eight upper-case hex digits RRGGBBAA, no "#"; each channel clamped to [0, 1] and rounded.
  static std::string ColorToHex(Color color);
  /// The rich-text opening tag of `color`: "<#RRGGBBAA>". Close it with "</color>".
  static std::string ColorTag(Color color);
  /// `text` wrapped in `color`'s rich-text tags.
  static std::string ColorText(Color color, std::string_view text);

  /// Every named colour below, in table order.
  static std::span<const NamedColor> NamedColors();

  // The constants from here on are computed at compile time, and static constexpr members are
  // implicitly inline, so many source files can include this header without duplicate definitions.
  // Here 0xF0F8FF becomes 240 / 255, 248 / 255 and 255 / 255, about (0.941, 0.973, 1.0), with
  // alpha 1. The list is alphabetical, and NamedColors promises every entry, so a colour added
  // here belongs in that table too.
  static constexpr Color AliceBlue = color_extension_detail::NamedRgb(0xF0F8FF);
  static constexpr Color AntiqueWhite = color_extension_detail::NamedRgb(0xFAEBD7);
  // Has the same value as Cyan, so a search by colour cannot tell the two names apart.
  static constexpr Color Aqua = color_extension_detail::NamedRgb(0x00FFFF);
  static constexpr Color Aquamarine = color_extension_detail::NamedRgb(0x7FFFD4);
  static constexpr Color Azure = color_extension_detail::NamedRgb(0xF0FFFF);
  static constexpr Color Beige = color_extension_detail::NamedRgb(0xF5F5DC);
  static constexpr Color Bisque = color_extension_detail::NamedRgb(0xFFE4C4);
  // The colour channels are 0 but alpha is 1, which keeps this distinct from the fully transparent
  // value HexToColor gives for unreadable text.
  static constexpr Color Black = color_extension_detail::NamedRgb(0x000000);
  static constexpr Color BlanchedAlmond = color_extension_detail::NamedRgb(0xFFEBCD);
  // Only the lowest byte is set, giving (0, 0, 1, 1), a quick check of the byte order NamedRgb
  // expects.
  static constexpr Color Blue = color_extension_detail::NamedRgb(0x0000FF);
  static constexpr Color BlueViolet = color_extension_detail::NamedRgb(0x8A2BE2);
  static constexpr Color Brown = color_extension_detail::NamedRgb(0xA52A2A);
  static constexpr Color Burlywood = color_extension_detail::NamedRgb(0xDEB887);
  static constexpr Color CadetBlue = color_extension_detail::NamedRgb(0x5F9EA0);
  static constexpr Color Chartreuse = color_extension_detail::NamedRgb(0x7FFF00);
  static constexpr Color Chocolate = color_extension_detail::NamedRgb(0xD2691E);
  static constexpr Color Coral = color_extension_detail::NamedRgb(0xFF7F50);
  static constexpr Color CornflowerBlue = color_extension_detail::NamedRgb(0x6495ED);
  static constexpr Color Cornsilk = color_extension_detail::NamedRgb(0xFFF8DC);
  static constexpr Color Crimson = color_extension_detail::NamedRgb(0xDC143C);
  // Must stay equal to Aqua; both are 0x00FFFF, or (0, 1, 1, 1).
  static constexpr Color Cyan = color_extension_detail::NamedRgb(0x00FFFF);
  static constexpr Color DarkBlue = color_extension_detail::NamedRgb(0x00008B);
  static constexpr Color DarkCyan = color_extension_detail::NamedRgb(0x008B8B);
  static constexpr Color DarkGoldenrod = color_extension_detail::NamedRgb(0xB8860B);
  // Lighter than Gray despite the name: 169 / 255 is about 0.663 against 0.502. From dark to light
  // the neutral greys run DimGray, Gray, DarkGray, Silver, LightGray, Gainsboro, WhiteSmoke.
  static constexpr Color DarkGray = color_extension_detail::NamedRgb(0xA9A9A9);
  static constexpr Color DarkGreen = color_extension_detail::NamedRgb(0x006400);
  static constexpr Color DarkKhaki = color_extension_detail::NamedRgb(0xBDB76B);
  static constexpr Color DarkMagenta = color_extension_detail::NamedRgb(0x8B008B);
  static constexpr Color DarkOliveGreen = color_extension_detail::NamedRgb(0x556B2F);
  // Differs from Orange and Orangered only in green: 0x8C here is about 0.549, against 0.647 and
  // 0.271.
  static constexpr Color DarkOrange = color_extension_detail::NamedRgb(0xFF8C00);
  static constexpr Color DarkOrchid = color_extension_detail::NamedRgb(0x9932CC);
  // Slightly brighter than Maroon, with red at 139 / 255, about 0.545, against 0.502.
  static constexpr Color DarkRed = color_extension_detail::NamedRgb(0x8B0000);
  static constexpr Color DarkSalmon = color_extension_detail::NamedRgb(0xE9967A);
  // Higher than SeaGreen in all three channels, (143, 188, 143) against (46, 139, 87), so the name
  // does not mean a darker shade of that constant.
  static constexpr Color DarkSeaGreen = color_extension_detail::NamedRgb(0x8FBC8F);
  static constexpr Color DarkSlateBlue = color_extension_detail::NamedRgb(0x483D8B);
  static constexpr Color DarkSlateGray = color_extension_detail::NamedRgb(0x2F4F4F);
  static constexpr Color DarkTurquoise = color_extension_detail::NamedRgb(0x00CED1);
  static constexpr Color DarkViolet = color_extension_detail::NamedRgb(0x9400D3);
  static constexpr Color DeepPink = color_extension_detail::NamedRgb(0xFF1493);
  static constexpr Color DeepSkyBlue = color_extension_detail::NamedRgb(0x00BFFF);
  static constexpr Color DimGray = color_extension_detail::NamedRgb(0x696969);
  static constexpr Color DodgerBlue = color_extension_detail::NamedRgb(0x1E90FF);
  static constexpr Color FireBrick = color_extension_detail::NamedRgb(0xB22222);
  static constexpr Color FloralWhite = color_extension_detail::NamedRgb(0xFFFAF0);
  static constexpr Color ForestGreen = color_extension_detail::NamedRgb(0x228B22);
  // Has the same value as Magenta, the second pair of names that share one colour.
  static constexpr Color Fuchsia = color_extension_detail::NamedRgb(0xFF00FF);
  static constexpr Color Gainsboro = color_extension_detail::NamedRgb(0xDCDCDC);
  static constexpr Color GhostWhite = color_extension_detail::NamedRgb(0xF8F8FF);
  static constexpr Color Gold = color_extension_detail::NamedRgb(0xFFD700);
  static constexpr Color Goldenrod = color_extension_detail::NamedRgb(0xDAA520);
  static constexpr Color Gray = color_extension_detail::NamedRgb(0x808080);
  // Green is only 128 / 255 here, about 0.502. Code that wants the full-strength channel (0, 1, 0,
  // 1) needs Lime.
  static constexpr Color Green = color_extension_detail::NamedRgb(0x008000);
  static constexpr Color GreenYellow = color_extension_detail::NamedRgb(0xADFF2F);
  static constexpr Color Honeydew = color_extension_detail::NamedRgb(0xF0FFF0);
  static constexpr Color HotPink = color_extension_detail::NamedRgb(0xFF69B4);
  static constexpr Color IndianRed = color_extension_detail::NamedRgb(0xCD5C5C);
  static constexpr Color Indigo = color_extension_detail::NamedRgb(0x4B0082);
  static constexpr Color Ivory = color_extension_detail::NamedRgb(0xFFFFF0);
  static constexpr Color Khaki = color_extension_detail::NamedRgb(0xF0E68C);
  static constexpr Color Lavender = color_extension_detail::NamedRgb(0xE6E6FA);
  static constexpr Color Lavenderblush = color_extension_detail::NamedRgb(0xFFF0F5);
  static constexpr Color LawnGreen = color_extension_detail::NamedRgb(0x7CFC00);
  static constexpr Color LemonChiffon = color_extension_detail::NamedRgb(0xFFFACD);
  static constexpr Color LightBlue = color_extension_detail::NamedRgb(0xADD8E6);
  static constexpr Color LightCoral = color_extension_detail::NamedRgb(0xF08080);
  static constexpr Color LightCyan = color_extension_detail::NamedRgb(0xE0FFFF);
  static constexpr Color LightGoldenodYellow = color_extension_detail::NamedRgb(0xFAFAD2);
  static constexpr Color LightGray = color_extension_detail::NamedRgb(0xD3D3D3);
  static constexpr Color LightGreen = color_extension_detail::NamedRgb(0x90EE90);
  // Deeper than Pink, not paler: red is equal, but green and blue are 182 and 193 against 192 and
  // 203.
  static constexpr Color LightPink = color_extension_detail::NamedRgb(0xFFB6C1);
  static constexpr Color LightSalmon = color_extension_detail::NamedRgb(0xFFA07A);
  static constexpr Color LightSeaGreen = color_extension_detail::NamedRgb(0x20B2AA);
  // Shares red and green with SkyBlue; only blue differs, 250 against 235, or about 0.980 against
  // 0.922.
  static constexpr Color LightSkyBlue = color_extension_detail::NamedRgb(0x87CEFA);
  static constexpr Color LightSlateGray = color_extension_detail::NamedRgb(0x778899);
  static constexpr Color LightSteelBlue = color_extension_detail::NamedRgb(0xB0C4DE);
  static constexpr Color LightYellow = color_extension_detail::NamedRgb(0xFFFFE0);
  // The full-strength green, (0, 1, 0, 1), with twice the channel value of Green to within
  // rounding.
  static constexpr Color Lime = color_extension_detail::NamedRgb(0x00FF00);
  static constexpr Color LimeGreen = color_extension_detail::NamedRgb(0x32CD32);
  static constexpr Color Linen = color_extension_detail::NamedRgb(0xFAF0E6);
  // Must stay equal to Fuchsia; both are 0xFF00FF, or (1, 0, 1, 1).
  static constexpr Color Magenta = color_extension_detail::NamedRgb(0xFF00FF);
  static constexpr Color Maroon = color_extension_detail::NamedRgb(0x800000);
  static constexpr Color MediumAquamarine = color_extension_detail::NamedRgb(0x66CDAA);
  static constexpr Color MediumBlue = color_extension_detail::NamedRgb(0x0000CD);
  static constexpr Color MediumOrchid = color_extension_detail::NamedRgb(0xBA55D3);
  // Uses the same three bytes as PaleVioletred with red and blue exchanged, so a swapped channel
  // order turns one into the other.
  static constexpr Color MediumPurple = color_extension_detail::NamedRgb(0x9370DB);
  static constexpr Color MediumSeaGreen = color_extension_detail::NamedRgb(0x3CB371);
  static constexpr Color MediumSlateBlue = color_extension_detail::NamedRgb(0x7B68EE);
  static constexpr Color MediumSpringGreen = color_extension_detail::NamedRgb(0x00FA9A);
  static constexpr Color MediumTurquoise = color_extension_detail::NamedRgb(0x48D1CC);
  static constexpr Color MediumVioletRed = color_extension_detail::NamedRgb(0xC71585);
  static constexpr Color MidnightBlue = color_extension_detail::NamedRgb(0x191970);
  static constexpr Color Mintcream = color_extension_detail::NamedRgb(0xF5FFFA);
  static constexpr Color MistyRose = color_extension_detail::NamedRgb(0xFFE4E1);
  static constexpr Color Moccasin = color_extension_detail::NamedRgb(0xFFE4B5);
  static constexpr Color NavajoWhite = color_extension_detail::NamedRgb(0xFFDEAD);
  // The darkest of the pure blues: the blue byte is 0x80 here, 0x8B in DarkBlue, 0xCD in
  // MediumBlue and 0xFF in Blue.
  static constexpr Color Navy = color_extension_detail::NamedRgb(0x000080);
  static constexpr Color OldLace = color_extension_detail::NamedRgb(0xFDF5E6);
  static constexpr Color Olive = color_extension_detail::NamedRgb(0x808000);
  static constexpr Color Olivedrab = color_extension_detail::NamedRgb(0x6B8E23);
  static constexpr Color Orange = color_extension_detail::NamedRgb(0xFFA500);
  static constexpr Color Orangered = color_extension_detail::NamedRgb(0xFF4500);
  static constexpr Color Orchid = color_extension_detail::NamedRgb(0xDA70D6);
  static constexpr Color PaleGoldenrod = color_extension_detail::NamedRgb(0xEEE8AA);
  static constexpr Color PaleGreen = color_extension_detail::NamedRgb(0x98FB98);
  static constexpr Color PaleTurquoise = color_extension_detail::NamedRgb(0xAFEEEE);
  // The bytes DB, 70, 93 read backwards give MediumPurple, which makes this pair useful for
  // spotting a red and blue mix-up.
  static constexpr Color PaleVioletred = color_extension_detail::NamedRgb(0xDB7093);
  static constexpr Color PapayaWhip = color_extension_detail::NamedRgb(0xFFEFD5);
  static constexpr Color PeachPuff = color_extension_detail::NamedRgb(0xFFDAB9);
  static constexpr Color Peru = color_extension_detail::NamedRgb(0xCD853F);
  static constexpr Color Pink = color_extension_detail::NamedRgb(0xFFC0CB);
  static constexpr Color Plum = color_extension_detail::NamedRgb(0xDDA0DD);
  static constexpr Color PowderBlue = color_extension_detail::NamedRgb(0xB0E0E6);
  static constexpr Color Purple = color_extension_detail::NamedRgb(0x800080);
  // Only the top byte is set, so the result is (1, 0, 0, 1).
  static constexpr Color Red = color_extension_detail::NamedRgb(0xFF0000);
  static constexpr Color RosyBrown = color_extension_detail::NamedRgb(0xBC8F8F);
  static constexpr Color RoyalBlue = color_extension_detail::NamedRgb(0x4169E1);
  static constexpr Color SaddleBrown = color_extension_detail::NamedRgb(0x8B4513);
  static constexpr Color Salmon = color_extension_detail::NamedRgb(0xFA8072);
  static constexpr Color SandyBrown = color_extension_detail::NamedRgb(0xF4A460);
  static constexpr Color SeaGreen = color_extension_detail::NamedRgb(0x2E8B57);
  static constexpr Color Seashell = color_extension_detail::NamedRgb(0xFFF5EE);
  static constexpr Color Sienna = color_extension_detail::NamedRgb(0xA0522D);
  // Each channel is 192 / 255, about 0.753, between DarkGray and LightGray.
  static constexpr Color Silver = color_extension_detail::NamedRgb(0xC0C0C0);
  static constexpr Color SkyBlue = color_extension_detail::NamedRgb(0x87CEEB);
  static constexpr Color SlateBlue = color_extension_detail::NamedRgb(0x6A5ACD);
  static constexpr Color SlateGray = color_extension_detail::NamedRgb(0x708090);
  static constexpr Color Snow = color_extension_detail::NamedRgb(0xFFFAFA);
  static constexpr Color SpringGreen = color_extension_detail::NamedRgb(0x00FF7F);
  static constexpr Color SteelBlue = color_extension_detail::NamedRgb(0x4682B4);
  static constexpr Color Tan = color_extension_detail::NamedRgb(0xD2B48C);
  static constexpr Color Teal = color_extension_detail::NamedRgb(0x008080);
  static constexpr Color Thistle = color_extension_detail::NamedRgb(0xD8BFD8);
  static constexpr Color Tomato = color_extension_detail::NamedRgb(0xFF6347);
  static constexpr Color Turquoise = color_extension_detail::NamedRgb(0x40E0D0);
  static constexpr Color Violet = color_extension_detail::NamedRgb(0xEE82EE);
  static constexpr Color Wheat = color_extension_detail::NamedRgb(0xF5DEB3);
  // All four channels are exactly 1, so multiplying another colour by it channel by channel leaves
  // that colour unchanged.
  static constexpr Color White = color_extension_detail::NamedRgb(0xFFFFFF);
  static constexpr Color WhiteSmoke = color_extension_detail::NamedRgb(0xF5F5F5);
  static constexpr Color Yellow = color_extension_detail::NamedRgb(0xFFFF00);
  // Not the same as GreenYellow: this is about (0.604, 0.804, 0.196), while GreenYellow has green
  // at full strength, about (0.678, 1.0, 0.184).
  static constexpr Color YellowGreen = color_extension_detail::NamedRgb(0x9ACD32);
};

}  // namespace ka
