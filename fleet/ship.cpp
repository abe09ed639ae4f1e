// fleet/ship.cpp: a ship's identity and pictures, visibility, turning, and the picture it shows.
#include "fleet/ship.h"

#include <cstdio>

#include "platform/message_box.h"

namespace fleet {

Ship::Ship() = default;

// The names are rebuilt on every call and cut to fit their 80-character arrays, so they follow the
// latest shipId.
void Ship::SetIdentity(std::int32_t newLength, std::uint32_t newShipId) {
    length = newLength;
    shipId = newShipId;
    std::snprintf(boatFileName, sizeof boatFileName, "boat%u.bmp", shipId);
    std::snprintf(boatVerticalFileName, sizeof boatVerticalFileName, "boat%ub.bmp", shipId);
    std::snprintf(sunkFileName, sizeof sunkFileName, "sunk%u.bmp", shipId);
    std::snprintf(sunkVerticalFileName, sizeof sunkVerticalFileName, "sunk%ub.bmp", shipId);
}

void Ship::LoadPictures(const char* folder) {
    // The && stops at the first picture that fails, so the pictures after it are not attempted.
    const bool loaded = boatPicture.Load(folder, boatFileName) &&
                        boatVerticalPicture.Load(folder, boatVerticalFileName) &&
                        sunkPicture.Load(folder, sunkFileName) &&
                        sunkVerticalPicture.Load(folder, sunkVerticalFileName);
    // Only a complete set turns transparent: after a failure the pictures keep the mode they had.
    if (loaded) {
        boatPicture.SetDrawMode(imaging::DrawModeTransparent);
        boatVerticalPicture.SetDrawMode(imaging::DrawModeTransparent);
        sunkPicture.SetDrawMode(imaging::DrawModeTransparent);
        sunkVerticalPicture.SetDrawMode(imaging::DrawModeTransparent);
    }
    // The afloat picture becomes current even after a failure, so calls through currentPicture
    // still have a target.
    currentPicture = &boatPicture;
    if (!loaded) platform::MessageBox(nullptr, "Ship Bitmap Load Error!", "Error", platform::MB_OK);
}

void Ship::Rotate() {
    if (orientation == OrientationHorizontal) {
        orientation = OrientationVertical;
        currentPicture = &boatVerticalPicture;
    } else {
        orientation = OrientationHorizontal;
        currentPicture = &boatPicture;
    }
}

std::int32_t Ship::GetLength() const { return length; }

// Hiding every picture first means a switch between pictures never leaves the old one marked
// visible.
void Ship::SetVisible(std::uint8_t flag, platform::Window* window) {
    boatPicture.SetVisible(0, window);
    boatVerticalPicture.SetVisible(0, window);
    sunkPicture.SetVisible(0, window);
    sunkVerticalPicture.SetVisible(0, window);
    currentPicture->SetVisible(flag, window);
    visible = flag;
}

void Ship::Invalidate(platform::Window* window) { currentPicture->Invalidate(window); }

void Ship::Draw(platform::Window* window, platform::DeviceContext* target) {
    // A shown ship marks its rectangle on every draw; the painter's following paint takes it up.
    currentPicture->SetVisible(visible, window);
    currentPicture->Draw(target);
}

void Ship::Show(const ShipLook& look, platform::Window* window) {
    // Chosen by upright first, then sunk: a sunk ship shown across uses sunkPicture.
    imaging::Picture* next = look.upright
                                 ? (look.sunk ? &sunkVerticalPicture : &boatVerticalPicture)
                                 : (look.sunk ? &sunkPicture : &boatPicture);
    // The old rectangle is repainted when the picture changes or is hidden; an unchanged shown
    // picture is left to SetVisible, and the null test covers a ship shown before LoadPictures.
    if (currentPicture != nullptr && (next != currentPicture || !look.shown)) {
        currentPicture->Invalidate(window);
    }
    // Orientation follows the look so that a later Rotate turns from the direction shown.
    orientation = look.upright ? OrientationVertical : OrientationHorizontal;
    currentPicture = next;
    SetVisible(look.shown ? 1 : 0, window);
}

}  // namespace fleet
