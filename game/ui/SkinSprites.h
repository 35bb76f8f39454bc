#pragma once
// The skin shop's sprites, drawn in code: each ball look's icon in colour ("UI/Skins/Ball<k>")
// and grey ("UI/Skins/Ball<k>/Grey"), the padlock of a level-locked row, and the rows' backdrops,
// plain (tinted by the row) and in their Christmas dress (own colours). Registering twice does
// nothing.
namespace lt::sprite {

inline constexpr const char* LOCK = "UI/Icon/Lock";
inline constexpr const char* SKIN_ROW = "UI/Skins/Row";  // nine-sliced, near-white, tinted
inline constexpr const char* SKIN_ROW_SNOW = "UI/Skins/RowSnow";
inline constexpr const char* SKIN_ROW_SNOW_SELECTED = "UI/Skins/RowSnowSelected";
inline constexpr const char* CHECK = "UI/Icon/Check";
inline constexpr const char* BACK = "UI/Icon/Back";  // an arrow pointing left

void RegisterSkinSprites();

}  // namespace lt::sprite
