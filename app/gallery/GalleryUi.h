#pragma once
// The UI half of the development gallery: a game-like overlay with a filled progress bar,
// buttons, a toggle, a slider, a text with colour tags and a scrolling list. It keeps the middle
// of the screen free for the 3D half of the gallery.
namespace Kestrum {

/// Creates the gallery's canvas in the active scene.
void BuildGalleryUi();

}  // namespace Kestrum
