#pragma once

class AnimationBuilder;
class ModalNode;
class RootNode;

/// Opens and closes panels: changes the modal stack at once and adds the slides that show the
/// change at one animation step. Panels slide in from the right and out to the right; a panel
/// opened over another pushes that one out to the left, and closing brings it back. The
/// first panel greys the board screen while it slides in, the last one restores it while it
/// slides out.
namespace ModalHelper {

/// Opens `modal` over whatever is open. A panel already open (current or below it) stays
/// where it is: pushing it again would slide it from the wrong place. Without a builder
/// nothing is pushed either, since nothing could show it. True when the panel was pushed.
bool pushModal(RootNode* root, AnimationBuilder* builder, int step, ModalNode* modal);
/// Closes the current panel, bringing back the one below it. Nothing happens when no panel
/// is open or there is no builder. True when a panel was closed.
bool popModal(RootNode* root, AnimationBuilder* builder, int step);
/// Gives the panel its close button (posting `MODAL_CLOSE`), on the panel itself so that it
/// stays put while the content scrolls. A panel that has one already keeps just that one.
void makeClosable(ModalNode* modal);

}  // namespace ModalHelper
