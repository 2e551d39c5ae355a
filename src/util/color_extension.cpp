/*
 * Converts colours between byte channels, hex strings, rich-text tags and the platform's float
 * Color, and offers the named colours as a table. On the way out, ColorText builds on ColorTag,
 * which builds on ColorToHex, so all three share one rounding rule and one digit order. On the way
 * in, HexToColor checks the "#" itself and leaves the digits to the platform's parser. Nothing
 * here changes after start-up, so calls may come in any order.
 */
#include "util/color_extension.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace ka {
namespace {

// Each row pairs a constant with its own name as text, so the two must be changed together. The
// spelling follows the constant exactly, as in "Lavenderblush" with its small b, and a search by
// string has to match it. In the HTML table Aqua and Cyan are one colour, as are Fuchsia and
// Magenta, so a value does not always lead back to a single name.
constexpr ColorExtension::NamedColor kNamedColors[] = {
    {"AliceBlue", ColorExtension::AliceBlue},
    {"AntiqueWhite", ColorExtension::AntiqueWhite},
    {"Aqua", ColorExtension::Aqua},
    {"Aquamarine", ColorExtension::Aquamarine},
    {"Azure", ColorExtension::Azure},
    {"Beige", ColorExtension::Beige},
    {"Bisque", ColorExtension::Bisque},
    {"Black", ColorExtension::Black},
    {"BlanchedAlmond", ColorExtension::BlanchedAlmond},
    {"Blue", ColorExtension::Blue},
    {"BlueViolet", ColorExtension::BlueViolet},
    {"Brown", ColorExtension::Brown},
    {"Burlywood", ColorExtension::Burlywood},
    {"CadetBlue", ColorExtension::CadetBlue},
    {"Chartreuse", ColorExtension::Chartreuse},
    {"Chocolate", ColorExtension::Chocolate},
    {"Coral", ColorExtension::Coral},
    {"CornflowerBlue", ColorExtension::CornflowerBlue},
    {"Cornsilk", ColorExtension::Cornsilk},
    {"Crimson", ColorExtension::Crimson},
    {"Cyan", ColorExtension::Cyan},
    {"DarkBlue", ColorExtension::DarkBlue},
    {"DarkCyan", ColorExtension::DarkCyan},
    {"DarkGoldenrod", ColorExtension::DarkGoldenrod},
    {"DarkGray", ColorExtension::DarkGray},
    {"DarkGreen", ColorExtension::DarkGreen},
    {"DarkKhaki", ColorExtension::DarkKhaki},
    {"DarkMagenta", ColorExtension::DarkMagenta},
    {"DarkOliveGreen", ColorExtension::DarkOliveGreen},
    {"DarkOrange", ColorExtension::DarkOrange},
    {"DarkOrchid", ColorExtension::DarkOrchid},
    {"DarkRed", ColorExtension::DarkRed},
    {"DarkSalmon", ColorExtension::DarkSalmon},
    {"DarkSeaGreen", ColorExtension::DarkSeaGreen},
    {"DarkSlateBlue", ColorExtension::DarkSlateBlue},
    {"DarkSlateGray", ColorExtension::DarkSlateGray},
    {"DarkTurquoise", ColorExtension::DarkTurquoise},
    {"DarkViolet", ColorExtension::DarkViolet},
    {"DeepPink", ColorExtension::DeepPink},
    {"DeepSkyBlue", ColorExtension::DeepSkyBlue},
    {"DimGray", ColorExtension::DimGray},
    {"DodgerBlue", ColorExtension::DodgerBlue},
    {"FireBrick", ColorExtension::FireBrick},
    {"FloralWhite", ColorExtension::FloralWhite},
    {"ForestGreen", ColorExtension::ForestGreen},
    {"Fuchsia", ColorExtension::Fuchsia},
    {"Gainsboro", ColorExtension::Gainsboro},
    {"GhostWhite", ColorExtension::GhostWhite},
    {"Gold", ColorExtension::Gold},
    {"Goldenrod", ColorExtension::Goldenrod},
    {"Gray", ColorExtension::Gray},
    {"Green", ColorExtension::Green},
    {"GreenYellow", ColorExtension::GreenYellow},
    {"Honeydew", ColorExtension::Honeydew},
    {"HotPink", ColorExtension::HotPink},
    {"IndianRed", ColorExtension::IndianRed},
    {"Indigo", ColorExtension::Indigo},
    {"Ivory", ColorExtension::Ivory},
    {"Khaki", ColorExtension::Khaki},
    {"Lavender", ColorExtension::Lavender},
    {"Lavenderblush", ColorExtension::Lavenderblush},
    {"LawnGreen", ColorExtension::LawnGreen},
    {"LemonChiffon", ColorExtension::LemonChiffon},
    {"LightBlue", ColorExtension::LightBlue},
    {"LightCoral", ColorExtension::LightCoral},
    {"LightCyan", ColorExtension::LightCyan},
    {"LightGoldenodYellow", ColorExtension::LightGoldenodYellow},
    {"LightGray", ColorExtension::LightGray},
    {"LightGreen", ColorExtension::LightGreen},
    {"LightPink", ColorExtension::LightPink},
    {"LightSalmon", ColorExtension::LightSalmon},
    {"LightSeaGreen", ColorExtension::LightSeaGreen},
    {"LightSkyBlue", ColorExtension::LightSkyBlue},
    {"LightSlateGray", ColorExtension::LightSlateGray},
    {"LightSteelBlue", ColorExtension::LightSteelBlue},
    {"LightYellow", ColorExtension::LightYellow},
    {"Lime", ColorExtension::Lime},
    {"LimeGreen", ColorExtension::LimeGreen},
    {"Linen", ColorExtension::Linen},
    {"Magenta", ColorExtension::Magenta},
    {"Maroon", ColorExtension::Maroon},
    {"MediumAquamarine", ColorExtension::MediumAquamarine},
    {"MediumBlue", ColorExtension::MediumBlue},
    {"MediumOrchid", ColorExtension::MediumOrchid},
    {"MediumPurple", ColorExtension::MediumPurple},
    {"MediumSeaGreen", ColorExtension::MediumSeaGreen},
    {"MediumSlateBlue", ColorExtension::MediumSlateBlue},
    {"MediumSpringGreen", ColorExtension::MediumSpringGreen},
    {"MediumTurquoise", ColorExtension::MediumTurquoise},
    {"MediumVioletRed", ColorExtension::MediumVioletRed},
    {"MidnightBlue", ColorExtension::MidnightBlue},
    {"Mintcream", ColorExtension::Mintcream},
    {"MistyRose", ColorExtension::MistyRose},
    {"Moccasin", ColorExtension::Moccasin},
    {"NavajoWhite", ColorExtension::NavajoWhite},
    {"Navy", ColorExtension::Navy},
    {"OldLace", ColorExtension::OldLace},
    {"Olive", ColorExtension::Olive},
    {"Olivedrab", ColorExtension::Olivedrab},
    {"Orange", ColorExtension::Orange},
    {"Orangered", ColorExtension::Orangered},
    {"Orchid", ColorExtension::Orchid},
    {"PaleGoldenrod", ColorExtension::PaleGoldenrod},
    {"PaleGreen", ColorExtension::PaleGreen},
    {"PaleTurquoise", ColorExtension::PaleTurquoise},
    {"PaleVioletred", ColorExtension::PaleVioletred},
    {"PapayaWhip", ColorExtension::PapayaWhip},
    {"PeachPuff", ColorExtension::PeachPuff},
    {"Peru", ColorExtension::Peru},
    {"Pink", ColorExtension::Pink},
    {"Plum", ColorExtension::Plum},
    {"PowderBlue", ColorExtension::PowderBlue},
    {"Purple", ColorExtension::Purple},
    {"Red", ColorExtension::Red},
    {"RosyBrown", ColorExtension::RosyBrown},
    {"RoyalBlue", ColorExtension::RoyalBlue},
    {"SaddleBrown", ColorExtension::SaddleBrown},
    {"Salmon", ColorExtension::Salmon},
    {"SandyBrown", ColorExtension::SandyBrown},
    {"SeaGreen", ColorExtension::SeaGreen},
    {"Seashell", ColorExtension::Seashell},
    {"Sienna", ColorExtension::Sienna},
    {"Silver", ColorExtension::Silver},
    {"SkyBlue", ColorExtension::SkyBlue},
    {"SlateBlue", ColorExtension::SlateBlue},
    {"SlateGray", ColorExtension::SlateGray},
    {"Snow", ColorExtension::Snow},
    {"SpringGreen", ColorExtension::SpringGreen},
    {"SteelBlue", ColorExtension::SteelBlue},
    {"Tan", ColorExtension::Tan},
    {"Teal", ColorExtension::Teal},
    {"Thistle", ColorExtension::Thistle},
    {"Tomato", ColorExtension::Tomato},
    {"Turquoise", ColorExtension::Turquoise},
    {"Violet", ColorExtension::Violet},
    {"Wheat", ColorExtension::Wheat},
    {"White", ColorExtension::White},
    {"WhiteSmoke", ColorExtension::WhiteSmoke},
    {"Yellow", ColorExtension::Yellow},
    {"YellowGreen", ColorExtension::YellowGreen},
};
// The array takes its size from the rows, so a row dropped or added by mistake stops the build
// here. Only the count is checked, not whether a name sits beside the right constant.
static_assert(std::size(kNamedColors) == 140, "the HTML colour table has 140 entries");

// Channel byte as the platform converts it: clamped, scaled, rounded to nearest (ties to even).
// NaN counts as 0 rather than reaching an undefined float-to-int cast.
int ChannelByte(float v) { return v > 0.0f ? Mathf::RoundToInt(Mathf::Min(v, 1.0f) * 255.0f) : 0; }

}  // namespace

// Channels are meant as 0 to 255 and alpha as 0 to 1 already. The casts come before the division
// because integer division would turn every channel from 0 to 254 into 0; with them 51 gives 0.2.
// Nothing is clamped, so 510 comes out as 2.0.
Color ColorExtension::RGBToColor(int red, int green, int blue, float alpha) {
  return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f, static_cast<float>(blue) / 255.0f,
          alpha};
}

// Text that cannot be read gives transparent black and no error. A caller cannot tell that result
// from a string that really spells transparent black.
Color ColorExtension::HexToColor(std::string_view hex) {
  const Color unreadable{0.0f, 0.0f, 0.0f, 0.0f};
  // The empty check must come first, because front() on an empty view is undefined. Dropping the
  // "#" moves only this local view, and the caller's text stays as it was. Text such as "12#456"
  // is turned away before it reaches the parser.
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  else if (hex.find('#') != std::string_view::npos) return unreadable;  // a "#" anywhere but in front
  // The parser's empty result becomes the same transparent black as above.
  return Color::FromHex(hex).value_or(unreadable);
}

// The colour arrives by value, so the caller's own stays unchanged. Alpha is stored as given,
// without clamping.
Color ColorExtension::WithAlpha(Color color, float alpha) {
  color.a = alpha;
  return color;
}

// Gives eight upper-case digits in the order red, green, blue, alpha, with no "#" in front. Orange
// as (1, 0.5, 0, 1) becomes "FF8000FF": 0.5 scales to 127.5, which rounds to the even 128, or 80
// in hex. Channels outside 0 to 1 are pulled to the nearest end, so the length holds for odd input
// too.
std::string ColorExtension::ColorToHex(Color color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(8);
  for (const float v : {color.r, color.g, color.b, color.a}) {
    const int byte = ChannelByte(v);
    // High digit first. ChannelByte stays within 0 to 255, which keeps both indexes inside the
    // sixteen digits; 200 splits into 12 and 8, written "C8".
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0xF]);
  }
  return out;
}

// Adds the "#" that ColorToHex leaves out; opaque red carries "#FF0000FF". The tag is only opened
// here, so a caller using it directly has to close it.
std::string ColorExtension::ColorTag(Color color) { return "<#" + ColorToHex(color) + ">"; }

// The text goes in as it is, without escaping, so rich-text tags inside it stay active and a
// closing colour tag there can end the colour early. Empty text still yields the tag pair.
std::string ColorExtension::ColorText(Color color, std::string_view text) {
  std::string out = ColorTag(color);
  out.append(text);
  out.append("</color>");
  return out;
}

// The span looks straight into the static table, so it costs no copy and stays valid for the whole
// run. Entries come in the table's order.
std::span<const ColorExtension::NamedColor> ColorExtension::NamedColors() { return kNamedColors; }

}  // namespace ka
