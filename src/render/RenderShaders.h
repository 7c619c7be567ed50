#pragma once

#include <string_view>

// The game's named looks, registered over the engine's programs when the client starts.
namespace RenderShaders {

inline constexpr std::string_view kToonLit = "Toon/Lit";
inline constexpr std::string_view kToonLitOutline = "Toon/Lit Outline";
inline constexpr std::string_view kToonLitOutlineSilhouetted = "Toon/Lit Outline Silhouetted";
inline constexpr std::string_view kToonLitOutlineSilhouettedLookThrough =
    "Toon/Lit Outline Silhouetted Look Through";
inline constexpr std::string_view kToonLitScan = "Toon/Lit Scan";
inline constexpr std::string_view kToonLitShadowProjection = "Toon/Lit (Shadow Projection)";
inline constexpr std::string_view kToonLitCustomAmbient = "Toon/Lit (Generated Custom Ambient)";
inline constexpr std::string_view kToonLitOutlineCustomAmbient = "Toon/Lit Outline (Custom Ambient)";
// A model shown in one colour, keeping its light and dark parts: the greyed ground and the buildings that an
// area preview tints (the outlined one keeps the buildings' outline).
inline constexpr std::string_view kToonLitTint = "Toon/Lit Tint";
inline constexpr std::string_view kToonLitOutlineTint = "Toon/Lit Outline Tint";
inline constexpr std::string_view kSelfIlluminationColor = "Custom/SimpleSelfIlluminationColor";
inline constexpr std::string_view kStandardSpecular = "Custom/Standard (Specular setup)";
inline constexpr std::string_view kUnlitTexture = "Custom_Unlit/Texture";
// The city's outlined buildings (window lights), roads (street-light regions) and sky backdrop over the day.
inline constexpr std::string_view kBuilding = "Torv/Building";
inline constexpr std::string_view kRoad = "Torv/Road";
inline constexpr std::string_view kSky = "Torv/Sky";
// The city's land, sand and sea: drawn after the rest of the opaque scene (see Register).
inline constexpr std::string_view kGround = "Torv/Ground";
inline constexpr std::string_view kGray = "Torv/2DBackfaceCulledGray";
inline constexpr std::string_view kRangeCircle = "Torv/Range Circle";
// The HP bars over buildings and walls: the tinted bar, drawn over its frame.
inline constexpr std::string_view kAlphaBlend = "FX/AlphaBlend";
inline constexpr std::string_view kAlphaBlendFrame = "FX/AlphaBlend 1";
inline constexpr std::string_view kAreaSolid = "Torv/Area Outline Solid";
inline constexpr std::string_view kAreaBlur = "Torv/Area Outline Blur";
inline constexpr std::string_view kAreaCutoff = "Torv/Area Outline Cutoff";
inline constexpr std::string_view kAreaComposite = "Torv/Area Outline Composite";

// Registers every one of them (again); the client does it once before its first scene.
void Register();

}  // namespace RenderShaders
