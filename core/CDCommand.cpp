/*
 * Carries out one CD request through a media player on a hidden form, both built for that call and
 * destroyed at its end, so no player state passes from one call to the next.
 */
#include "core/CDCommand.h"

#include <memory>

#include "platform/text/AsciiText.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/MPlayer.h"

namespace {

void Send(TMediaPlayer& player, TCDCommand command) {
    switch (command) {
        case cdStop:
            player.Stop();
            break;
        case cdPlay:
            player.Play();
            break;
        case cdNext:
            player.Next();
            break;
        case cdPrevious:
            player.Previous();
            break;
        case cdPause:
            player.Pause();
            break;
        case cdResume:
            player.Resume();
            break;
        case cdEject:
            player.Eject();
            break;
        default:
            break;
    }
}

}  // namespace

void CDCommand(TCDCommand Command, char Drive) {
    // Should the open fail, the owner releases the form and the form the player.
    std::unique_ptr<TComponent> owner(new TComponent(nullptr));
    TForm* form = new TForm(owner.get());
    form->SetVisible(false);
    TMediaPlayer* player = new TMediaPlayer(form);
    player->SetShareable(true);
    player->SetDeviceType(dtCDAudio);
    // Drive 'd' gives the file name "D:"; with 0 the name stays unset and only the device type
    // selects the device.
    if (Drive != 0) player->SetFileName(std::string(1, platform::AsciiUpper(Drive)) + ":");
    player->SetVisible(false);
    player->SetParent(form);

    player->Open();
    Send(*player, Command);
    player->Close();

    // The player goes before the form that owns it, since deleting the form first would free the
    // player too and leave this pointer dangling. Each leaves its owner's list when destroyed, so
    // owner frees neither again.
    delete player;
    delete form;
}
