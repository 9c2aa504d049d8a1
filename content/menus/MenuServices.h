#pragma once
// What the menu scenes carry besides their own screen: the scene's dialog and the currency store
// (which, once made, lives on across scenes). Both are templates registered by resource path.
namespace content::menus {

inline constexpr const char* kAlertDialogPath = "PelkoLabs/Tobok/AlertDialog";
inline constexpr const char* kStoreManagerPath = "PelkoLabs/Tobok/TBK_StoreManager";
inline constexpr const char* kStoreButtonPath = "PelkoLabs/Tobok/TBK_StoreButton";
// Above the screens and the settings panel (100); below the fader (1000).
inline constexpr int kStoreSortingOrder = 200;
inline constexpr int kDialogSortingOrder = 500;

void RegisterMenuServices();
// The dialog of this scene, and the store unless a live one exists.
void AddMenuServices();

}  // namespace content::menus
