#pragma once

class QWidget;

// Puts a window in the maximised state, to be shown next. Its normal geometry becomes the available area of
// its screen first, so that it fills the screen also where nothing honours the maximised state (an X server
// without a window manager, some kiosk setups), instead of opening at the size its layout asks for.
void Maximiza(QWidget* janela);
