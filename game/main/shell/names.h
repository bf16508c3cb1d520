// game/main/shell/names.h: the chapter names `twig` takes and the phases of `gamePhase` that the shell, the
// intro and the tree compare, each spelled once, so a misspelt name stops the build. Saves and the state
// report carry these same strings. A chapter's own phases are named in its data module.
#pragma once

namespace vg {

namespace twig {
inline constexpr char none[] = "none";  // before start-up and during a switch
inline constexpr char main[] = "main";  // the tree and the intro
inline constexpr char pyramid[] = "pyramid";
inline constexpr char food[] = "food";
inline constexpr char art[] = "art";
inline constexpr char skin[] = "skin";
inline constexpr char calendar[] = "calendar";
inline constexpr char poem[] = "poem";
inline constexpr char error[] = "error";
inline constexpr char gaming[] = "gaming";
inline constexpr char wobble[] = "wobble";
inline constexpr char chat[] = "chat";
inline constexpr char flipbook[] = "flipbook";
inline constexpr char airport[] = "airport";
inline constexpr char milk[] = "milk";
inline constexpr char movie[] = "movie";
inline constexpr char knit[] = "knit";
inline constexpr char tear[] = "tear";
inline constexpr char comic[] = "comic";
}  // namespace twig

namespace phase {
inline constexpr char none[] = "none";
inline constexpr char tree[] = "tree";
inline constexpr char switching[] = "switching";  // the eyes closing into another scene
inline constexpr char endScreen[] = "endScreen";
inline constexpr char prewarm[] = "prewarm";     // the intro's first set before the first beat
inline constexpr char mainTree[] = "main_tree";  // the intro's tree set
inline constexpr char mainEnd[] = "mainEnd";     // the intro's last set
}  // namespace phase

}  // namespace vg
