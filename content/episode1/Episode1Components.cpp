/*
 * Builds the table that ties type and member names, given as strings, to the episode's component
 * classes. Episode1Components is the one entry point: its first call runs MakeRegistry, which
 * passes a single registry through the common types, the scene flow types and the room types. Each
 * statement describes one class in a chain of fields, operations callable by name and names the
 * class looks up. Nothing is derived from the classes themselves, so a new component or scene
 * field has to be added here by hand.
 */
#include "content/episode1/Episode1Components.h"

#include "content/episode1/BackPack.h"
#include "content/episode1/BluePrintNavigation.h"
#include "content/episode1/CarInteractionManager.h"
#include "content/episode1/CarKeysInteractionManager.h"
#include "content/episode1/Credits_Animation.h"
#include "content/episode1/Credits_Setting.h"
#include "content/episode1/E1_Ending.h"
#include "content/episode1/E1_GameOver.h"
#include "content/episode1/E1_GameOver_Load.h"
#include "content/episode1/E1_Intro_Director.h"
#include "content/episode1/E1_Intro_EL.h"
#include "content/episode1/E1_Intro_Murderer.h"
#include "content/episode1/E1_Intro_Player.h"
#include "content/episode1/E1_R0_CutRope.h"
#include "content/episode1/E1_R0_Gameplay.h"
#include "content/episode1/E1_R0_Player.h"
#include "content/episode1/E1_R1_Board.h"
#include "content/episode1/E1_R1_KeypadContainer.h"
#include "content/episode1/E1_R2_DisposalRoomDoor.h"
#include "content/episode1/E1_R2_RoomSetting.h"
#include "content/episode1/E1_R3_OpenDoor.h"
#include "content/episode1/E1_R3_VanSounds.h"
#include "content/episode1/E1_R3_VanStartBehavior.h"
#include "content/episode1/E1_R4_RoomSetting.h"
#include "content/episode1/E1_R4_StopPowerGeneratorSound.h"
#include "content/episode1/E1_R4_UseGasCan.h"
#include "content/episode1/E1_R5_AcidTube.h"
#include "content/episode1/E1_R5_Corpse.h"
#include "content/episode1/E1_R5_FuseBoxDoor.h"
#include "content/episode1/E1_R5_FuseBoxPuzzle.h"
#include "content/episode1/E1_R5_Gate.h"
#include "content/episode1/E1_R5_RoomSetting.h"
#include "content/episode1/E1_R5_ShowFuseBox.h"
#include "content/episode1/E1_R5_Timer.h"
#include "content/episode1/E1_R5_TimerTrigger.h"
#include "content/episode1/E1_R6_BluePrint.h"
#include "content/episode1/E1_R6_LeftDoorControl.h"
#include "content/episode1/E1_R6_UseCrowbarOnDoor.h"
#include "content/episode1/E1_R7_EmailHandler.h"
#include "content/episode1/E1_R7_GetNoteForCarKeys.h"
#include "content/episode1/E1_R7_KeypadContainer.h"
#include "content/episode1/E1_R7_RoomSetting.h"
#include "content/episode1/E1_R8_RoomSetting.h"
#include "content/episode1/E1_R9_RoomSetting.h"
#include "content/episode1/E1_R9_UseLadder.h"
#include "content/episode1/End_Credits.h"
#include "content/episode1/Ghost_EL_General.h"
#include "content/episode1/GlobalAcidMachineTimer.h"
#include "content/episode1/R1_R6_RoomSetting.h"
#include "content/episode1/Room1Setting.h"
#include "content/episode1/Room3_Setting.h"
#include "content/episode1/Teaser_Manager.h"
#include "content/rooms/CommonComponents.h"
#include "interaction/DoorInteraction.h"
#include "interaction/KeypadButton.h"
#include "interaction/Pickup.h"
#include "interaction/SafeKeypadButton.h"
#include "interaction/UseItem.h"
#include "interaction/UseKeypad.h"
#include "inventory/Item.h"
#include "navigation/NavAgent.h"
#include "navigation/NavNode.h"
#include "navigation/NavTrigger.h"
#include "presentation/ReverseTimer.h"

namespace {

// Covers the screens around the rooms: game over, ending, teaser and credits. The compiler checks
// the member pointers but not the strings, so renaming a C++ member breaks the build here, while a
// misspelt string still compiles. Keep a string as it is when only the C++ name changes, or scene
// data that uses it no longer matches.
void RegisterSceneFlowTypes(ComponentRegistry& registry) {
    registry.Register<E1_GameOver>("E1_GameOver")
        .Field("textObject", &E1_GameOver::textObject)
        .Field("englishText", &E1_GameOver::englishText)
        .Field("persianText", &E1_GameOver::persianText);
    // Has no fields, just an operation; the method is reached by the string "OnTap".
    registry.Register<E1_GameOver_Load>("E1_GameOver_Load")
        .Operation("OnTap", &E1_GameOver_Load::OnTap);
    registry.Register<E1_Ending>("E1_Ending").Field("player", &E1_Ending::player);
    // "OnTap" is used by E1_GameOver_Load as well. Names belong to the type whose chain they stand
    // in, so the two bind to different methods.
    registry.Register<Teaser_Manager>("Teaser_Manager")
        .Field("teaser_EN", &Teaser_Manager::teaser_EN)
        .Field("teaser_FA", &Teaser_Manager::teaser_FA)
        .Operation("OnTap", &Teaser_Manager::OnTap);
    // The language marks lead the names here, as in enLogo, but trail them in Credits_Animation,
    // as in logo_EN. The two sets of keys are not interchangeable.
    registry.Register<Credits_Setting>("Credits_Setting")
        .Field("enLogo", &Credits_Setting::enLogo)
        .Field("faLogo", &Credits_Setting::faLogo);
    // Holds two pairs, one member of each per language, so another language would need a field in
    // both pairs.
    registry.Register<Credits_Animation>("Credits_Animation")
        .Field("logo_EN", &Credits_Animation::logo_EN)
        .Field("logo_FA", &Credits_Animation::logo_FA)
        .Field("imageEn", &Credits_Animation::imageEn)
        .Field("imageFa", &Credits_Animation::imageFa);
    // EndCredits is not listed as an operation because it is called through ReceiveAnimationEvent,
    // which matches the event's name itself.
    registry.Register<End_Credits>("End_Credits");
}

// The episode's rooms, puzzles and companions, with every field a scene may set.
void RegisterRoomTypes(ComponentRegistry& registry) {
    // These 21 field names are repeated for E1_R6_UseCrowbarOnDoor below. A chain takes nothing
    // from another type's chain, so a field that both should offer must be added in both places.
    // The spelling "ApprocheSide" is the key as well as the member name, and correcting it in the
    // string alone would cut off scene data that uses it.
    registry.Register<E1_R6_LeftDoorControl>("E1_R6_LeftDoorControl")
        .Field("IsEnabled", &E1_R6_LeftDoorControl::IsEnabled)
        .Field("ApprocheSide", &E1_R6_LeftDoorControl::ApprocheSide)
        .Field("distance", &E1_R6_LeftDoorControl::distance)
        .Field("positionMarker", &E1_R6_LeftDoorControl::positionMarker)
        .Field("interactionPositionMarker", &E1_R6_LeftDoorControl::interactionPositionMarker)
        .Field("animationName", &E1_R6_LeftDoorControl::animationName)
        .Field("animationTag", &E1_R6_LeftDoorControl::animationTag)
        .Field("itemSerial", &E1_R6_LeftDoorControl::itemSerial)
        .Field("removeFromInventory", &E1_R6_LeftDoorControl::removeFromInventory)
        .Field("removeFromUsingSlot", &E1_R6_LeftDoorControl::removeFromUsingSlot)
        .Field("unlockInput", &E1_R6_LeftDoorControl::unlockInput)
        .Field("canUseWithItem", &E1_R6_LeftDoorControl::canUseWithItem)
        .Field("agent", &E1_R6_LeftDoorControl::agent)
        .Field("animationFinished", &E1_R6_LeftDoorControl::animationFinished)
        .Field("playerIsInPlace", &E1_R6_LeftDoorControl::playerIsInPlace)
        .Field("soundName", &E1_R6_LeftDoorControl::soundName)
        .Field("interactionStarted", &E1_R6_LeftDoorControl::interactionStarted)
        .Field("BeforeInteractionComplete", &E1_R6_LeftDoorControl::BeforeInteractionComplete)
        .Field("InteractionComplete", &E1_R6_LeftDoorControl::InteractionComplete)
        .Field("AfterInteractionComplete", &E1_R6_LeftDoorControl::AfterInteractionComplete)
        .Field("IsSatisfied", &E1_R6_LeftDoorControl::IsSatisfied);
    // Keep this list in step with the one for E1_R6_LeftDoorControl above. The three
    // InteractionComplete members and IsSatisfied are registered as fields here, not as
    // operations, so they are bound as data members.
    registry.Register<E1_R6_UseCrowbarOnDoor>("E1_R6_UseCrowbarOnDoor")
        .Field("IsEnabled", &E1_R6_UseCrowbarOnDoor::IsEnabled)
        .Field("ApprocheSide", &E1_R6_UseCrowbarOnDoor::ApprocheSide)
        .Field("distance", &E1_R6_UseCrowbarOnDoor::distance)
        .Field("positionMarker", &E1_R6_UseCrowbarOnDoor::positionMarker)
        .Field("interactionPositionMarker", &E1_R6_UseCrowbarOnDoor::interactionPositionMarker)
        .Field("animationName", &E1_R6_UseCrowbarOnDoor::animationName)
        .Field("animationTag", &E1_R6_UseCrowbarOnDoor::animationTag)
        .Field("itemSerial", &E1_R6_UseCrowbarOnDoor::itemSerial)
        .Field("removeFromInventory", &E1_R6_UseCrowbarOnDoor::removeFromInventory)
        .Field("removeFromUsingSlot", &E1_R6_UseCrowbarOnDoor::removeFromUsingSlot)
        .Field("unlockInput", &E1_R6_UseCrowbarOnDoor::unlockInput)
        .Field("canUseWithItem", &E1_R6_UseCrowbarOnDoor::canUseWithItem)
        .Field("agent", &E1_R6_UseCrowbarOnDoor::agent)
        .Field("animationFinished", &E1_R6_UseCrowbarOnDoor::animationFinished)
        .Field("playerIsInPlace", &E1_R6_UseCrowbarOnDoor::playerIsInPlace)
        .Field("soundName", &E1_R6_UseCrowbarOnDoor::soundName)
        .Field("interactionStarted", &E1_R6_UseCrowbarOnDoor::interactionStarted)
        .Field("BeforeInteractionComplete", &E1_R6_UseCrowbarOnDoor::BeforeInteractionComplete)
        .Field("InteractionComplete", &E1_R6_UseCrowbarOnDoor::InteractionComplete)
        .Field("AfterInteractionComplete", &E1_R6_UseCrowbarOnDoor::AfterInteractionComplete)
        .Field("IsSatisfied", &E1_R6_UseCrowbarOnDoor::IsSatisfied);
    // "isEnabled" starts with a small letter here, unlike "IsEnabled" on the two door types above;
    // the key follows the member of each class. The looked-up name "Room1_Setting" has an
    // underscore that the registered type name "Room1Setting" lacks, so the two strings must not
    // be merged.
    registry.Register<BackPack>("BackPack")
        .Field("backPackPickedup", &BackPack::backPackPickedup)
        .Field("isEnabled", &BackPack::isEnabled)
        .Field("stopPosition", &BackPack::stopPosition)
        .Field("isSaid", &BackPack::isSaid)
        .LooksUp("Room1_Setting");
    // Three near-identical names meet here. The field "bluePrintBackButton" starts with a small
    // letter, while the operation and the looked-up name are both "BluePrintBackButton". The last
    // two are equal strings with different roles: one selects a method of this class, the other
    // names something the class searches for.
    registry.Register<BluePrintNavigation>("BluePrintNavigation")
        .Field("dragSpeed", &BluePrintNavigation::dragSpeed)
        .Field("distance", &BluePrintNavigation::distance)
        .Field("bluePrintBackButton", &BluePrintNavigation::bluePrintBackButton)
        .Operation("BluePrintBackButton", &BluePrintNavigation::BluePrintBackButton)
        .LooksUp("BluePrintBackButton");
    // The members car_hose and car_hose_can are registered again for Room3_Setting, which this
    // class also looks up. Each registration binds its own class's member, so a change to one list
    // does not reach the other.
    registry.Register<CarInteractionManager>("CarInteractionManager")
        .Field("useHose", &CarInteractionManager::useHose)
        .Field("useCan", &CarInteractionManager::useCan)
        .Field("car_hose", &CarInteractionManager::car_hose)
        .Field("car_hose_can", &CarInteractionManager::car_hose_can)
        .Field("clicked", &CarInteractionManager::clicked)
        .Field("canIsFullTriggered", &CarInteractionManager::canIsFullTriggered)
        .Field("isUseCanSatisfied", &CarInteractionManager::isUseCanSatisfied)
        .Field("isUseHoseSatisfied", &CarInteractionManager::isUseHoseSatisfied)
        .LooksUp("Room3_Setting");
    // References, positions and progress flags are registered alike, so a scene can give the flags
    // a starting value too. Watch the similar keys: "position" and "vanPosition" are separate
    // fields, as are "moveToPosition" and "node".
    registry.Register<CarKeysInteractionManager>("CarKeysInteractionManager")
        .Field("useCarKeys", &CarKeysInteractionManager::useCarKeys)
        .Field("vanAnimator", &CarKeysInteractionManager::vanAnimator)
        .Field("moveToPosition", &CarKeysInteractionManager::moveToPosition)
        .Field("node", &CarKeysInteractionManager::node)
        .Field("position", &CarKeysInteractionManager::position)
        .Field("vanPosition", &CarKeysInteractionManager::vanPosition)
        .Field("vanSpeed", &CarKeysInteractionManager::vanSpeed)
        .Field("playerStartPos", &CarKeysInteractionManager::playerStartPos)
        .Field("playerFinalPos1", &CarKeysInteractionManager::playerFinalPos1)
        .Field("playerFinalPos2", &CarKeysInteractionManager::playerFinalPos2)
        .Field("cameraTarget", &CarKeysInteractionManager::cameraTarget)
        .Field("trapDoor", &CarKeysInteractionManager::trapDoor)
        .Field("isCarKeysUsed", &CarKeysInteractionManager::isCarKeysUsed)
        .Field("isInNodePos", &CarKeysInteractionManager::isInNodePos)
        .Field("isAtCarDoor", &CarKeysInteractionManager::isAtCarDoor)
        .Field("drive", &CarKeysInteractionManager::drive)
        .Field("isVanOff", &CarKeysInteractionManager::isVanOff)
        .Field("isInFinalPosition1", &CarKeysInteractionManager::isInFinalPosition1)
        .Field("playerScale", &CarKeysInteractionManager::playerScale);
    // The keys "Camera1" and "EL" are capitalised and "murderer" is not, each copying its member's
    // spelling.
    registry.Register<E1_Intro_Director>("E1_Intro_Director")
        .Field("Camera1", &E1_Intro_Director::Camera1)
        .Field("EL", &E1_Intro_Director::EL)
        .Field("murderer", &E1_Intro_Director::murderer);
    // A class with no fields, operations or lookups still gets a statement, since that is what
    // puts its name in the registry.
    registry.Register<E1_Intro_EL>("E1_Intro_EL");
    // The single field is a flag rather than a reference to another object.
    registry.Register<E1_Intro_Murderer>("E1_Intro_Murderer")
        .Field("dialogStarted", &E1_Intro_Murderer::dialogStarted);
    registry.Register<E1_Intro_Player>("E1_Intro_Player");
    registry.Register<E1_R0_CutRope>("E1_R0_CutRope").Field("player", &E1_R0_CutRope::player);
    // The looked-up name belongs to room 1 although this type is named for R0. BackPack, this type
    // and E1_R0_Player all look up "Room1_Setting", so renaming it means changing three chains
    // here.
    registry.Register<E1_R0_Gameplay>("E1_R0_Gameplay")
        .Field("player", &E1_R0_Gameplay::player)
        .Field("rope", &E1_R0_Gameplay::rope)
        .Field("fallSpeed", &E1_R0_Gameplay::fallSpeed)
        .Field("fallPosition", &E1_R0_Gameplay::fallPosition)
        .Field("isEnabled", &E1_R0_Gameplay::isEnabled)
        .Field("ropeScale", &E1_R0_Gameplay::ropeScale)
        .Field("cutSceneController", &E1_R0_Gameplay::cutSceneController)
        .Field("gamePlayController", &E1_R0_Gameplay::gamePlayController)
        .LooksUp("Room1_Setting");
    // LooksUp takes one name per call, so a class that searches for two things repeats it.
    registry.Register<E1_R0_Player>("E1_R0_Player")
        .Field("knife", &E1_R0_Player::knife)
        .Field("player", &E1_R0_Player::player)
        .Field("isEnabled", &E1_R0_Player::isEnabled)
        .LooksUp("TapIconContainer")
        .LooksUp("Room1_Setting");
    // The back button is a field and the closing step an operation, so the button object and the
    // method OnBoardClosed are registered independently of each other.
    registry.Register<E1_R1_Board>("E1_R1_Board")
        .Field("boardObject", &E1_R1_Board::boardObject)
        .Field("backButton", &E1_R1_Board::backButton)
        .Field("useItem", &E1_R1_Board::useItem)
        .Operation("OnBoardClosed", &E1_R1_Board::OnBoardClosed);
    // This type name is distinct from "KeypadContainer", the name that Room1Setting looks up
    // further down.
    registry.Register<E1_R1_KeypadContainer>("E1_R1_KeypadContainer");
    // "clicked" is also a key of CarInteractionManager, while E1_R4_UseGasCan spells its flag
    // "isClicked". Check the class before copying a line between these chains.
    registry.Register<E1_R2_DisposalRoomDoor>("E1_R2_DisposalRoomDoor")
        .Field("doorInteraction", &E1_R2_DisposalRoomDoor::doorInteraction)
        .Field("distance", &E1_R2_DisposalRoomDoor::distance)
        .Field("clicked", &E1_R2_DisposalRoomDoor::clicked);
    // The third key drops the word Room: "disposalDoorScript" stands beside "disposalRoomDoor" and
    // "disposalRoomDoorInteraction".
    registry.Register<E1_R2_RoomSetting>("E1_R2_RoomSetting")
        .Field("disposalRoomDoor", &E1_R2_RoomSetting::disposalRoomDoor)
        .Field("disposalRoomDoorInteraction", &E1_R2_RoomSetting::disposalRoomDoorInteraction)
        .Field("disposalDoorScript", &E1_R2_RoomSetting::disposalDoorScript);
    // The state name is data, so the string can be changed in a scene without touching the class.
    // E1_R3_VanStartBehavior below offers a separate field under the same key.
    registry.Register<E1_R3_OpenDoor>("E1_R3_OpenDoor")
        .Field("stateName", &E1_R3_OpenDoor::stateName);
    registry.Register<E1_R3_VanSounds>("E1_R3_VanSounds");
    registry.Register<E1_R3_VanStartBehavior>("E1_R3_VanStartBehavior")
        .Field("stateName", &E1_R3_VanStartBehavior::stateName);
    // "gasCan_Pickup" is the one pickup key in this file written with an underscore; the others
    // run the words together.
    registry.Register<E1_R4_RoomSetting>("E1_R4_RoomSetting")
        .Field("gasCan", &E1_R4_RoomSetting::gasCan)
        .Field("lights", &E1_R4_RoomSetting::lights)
        .Field("smoke", &E1_R4_RoomSetting::smoke)
        .Field("gasCan_Pickup", &E1_R4_RoomSetting::gasCan_Pickup)
        .Field("soundPlayerObject", &E1_R4_RoomSetting::soundPlayerObject);
    registry.Register<E1_R4_StopPowerGeneratorSound>("E1_R4_StopPowerGeneratorSound")
        .Field("doors", &E1_R4_StopPowerGeneratorSound::doors);
    // The keys lights, gasCan and smoke also appear for E1_R4_RoomSetting. They are separate
    // members of separate classes, so filling in one component does not fill in the other.
    registry.Register<E1_R4_UseGasCan>("E1_R4_UseGasCan")
        .Field("lights", &E1_R4_UseGasCan::lights)
        .Field("gasCan", &E1_R4_UseGasCan::gasCan)
        .Field("smoke", &E1_R4_UseGasCan::smoke)
        .Field("useItem", &E1_R4_UseGasCan::useItem)
        .Field("gasCanFilled", &E1_R4_UseGasCan::gasCanFilled)
        .Field("isClicked", &E1_R4_UseGasCan::isClicked);
    // The size limits are two separate fields, and registering them enforces no order between
    // minimum and maximum.
    registry.Register<E1_R5_AcidTube>("E1_R5_AcidTube")
        .Field("puzzle", &E1_R5_AcidTube::puzzle)
        .Field("liquid", &E1_R5_AcidTube::liquid)
        .Field("minimumSize", &E1_R5_AcidTube::minimumSize)
        .Field("maximumSize", &E1_R5_AcidTube::maximumSize)
        .Field("timer", &E1_R5_AcidTube::timer)
        .Field("unit", &E1_R5_AcidTube::unit)
        .Field("acidHeight", &E1_R5_AcidTube::acidHeight);
    registry.Register<E1_R5_Corpse>("E1_R5_Corpse").Field("useItem", &E1_R5_Corpse::useItem);
    // Both appearances of the door are fields, so a scene that sets one has to set the other
    // separately.
    registry.Register<E1_R5_FuseBoxDoor>("E1_R5_FuseBoxDoor")
        .Field("open", &E1_R5_FuseBoxDoor::open)
        .Field("closed", &E1_R5_FuseBoxDoor::closed);
    // The longest chain here, with 25 fields and 4 operations. Two pairs belong together by name,
    // doorScrews with doorScrewsState and wires with wiresState, but nothing at this point ties
    // their contents or lengths. Keep the operation strings stable: CutWire, ScrewAScrew,
    // SelectTool and Hide are found by these names, and a wrong one would not show up when
    // compiling.
    registry.Register<E1_R5_FuseBoxPuzzle>("E1_R5_FuseBoxPuzzle")
        .Field("isEnabled", &E1_R5_FuseBoxPuzzle::isEnabled)
        .Field("fuseBoxPuzzle", &E1_R5_FuseBoxPuzzle::fuseBoxPuzzle)
        .Field("fuseBoxBackground", &E1_R5_FuseBoxPuzzle::fuseBoxBackground)
        .Field("fuseBoxDoor", &E1_R5_FuseBoxPuzzle::fuseBoxDoor)
        .Field("fuseBoxFrame", &E1_R5_FuseBoxPuzzle::fuseBoxFrame)
        .Field("fuseBoxDoorScale", &E1_R5_FuseBoxPuzzle::fuseBoxDoorScale)
        .Field("backButton", &E1_R5_FuseBoxPuzzle::backButton)
        .Field("fuseBoxDoorInEnvironment", &E1_R5_FuseBoxPuzzle::fuseBoxDoorInEnvironment)
        .Field("toolbox", &E1_R5_FuseBoxPuzzle::toolbox)
        .Field("screwDriver", &E1_R5_FuseBoxPuzzle::screwDriver)
        .Field("plier", &E1_R5_FuseBoxPuzzle::plier)
        .Field("screwDriverSelector", &E1_R5_FuseBoxPuzzle::screwDriverSelector)
        .Field("plierSelector", &E1_R5_FuseBoxPuzzle::plierSelector)
        .Field("gate", &E1_R5_FuseBoxPuzzle::gate)
        .Field("corpseUseItem", &E1_R5_FuseBoxPuzzle::corpseUseItem)
        .Field("tube", &E1_R5_FuseBoxPuzzle::tube)
        .Field("acid", &E1_R5_FuseBoxPuzzle::acid)
        .Field("selectedTool", &E1_R5_FuseBoxPuzzle::selectedTool)
        .Field("fuseBoxScale", &E1_R5_FuseBoxPuzzle::fuseBoxScale)
        .Field("hasToolbox", &E1_R5_FuseBoxPuzzle::hasToolbox)
        .Field("doorOpen", &E1_R5_FuseBoxPuzzle::doorOpen)
        .Field("doorScrews", &E1_R5_FuseBoxPuzzle::doorScrews)
        .Field("wires", &E1_R5_FuseBoxPuzzle::wires)
        .Field("doorScrewsState", &E1_R5_FuseBoxPuzzle::doorScrewsState)
        .Field("wiresState", &E1_R5_FuseBoxPuzzle::wiresState)
        .Operation("CutWire", &E1_R5_FuseBoxPuzzle::CutWire)
        .Operation("ScrewAScrew", &E1_R5_FuseBoxPuzzle::ScrewAScrew)
        .Operation("SelectTool", &E1_R5_FuseBoxPuzzle::SelectTool)
        .Operation("Hide", &E1_R5_FuseBoxPuzzle::Hide);
    // "ClosedY" and "OpenY" are capitalised, unlike the other keys of this chain, and must stay so
    // to match existing data.
    registry.Register<E1_R5_Gate>("E1_R5_Gate")
        .Field("mask", &E1_R5_Gate::mask)
        .Field("ClosedY", &E1_R5_Gate::ClosedY)
        .Field("OpenY", &E1_R5_Gate::OpenY)
        .Field("barSpeed", &E1_R5_Gate::barSpeed)
        .Field("gateState", &E1_R5_Gate::gateState)
        .Field("soundName", &E1_R5_Gate::soundName)
        .Field("start", &E1_R5_Gate::start)
        .Field("isSoundPlayed", &E1_R5_Gate::isSoundPlayed);
    // The key "puzzle" is used here and for E1_R5_AcidTube, whereas E1_R5_ShowFuseBox calls its
    // field "fuseBoxPuzzle". That same key also exists inside E1_R5_FuseBoxPuzzle itself.
    registry.Register<E1_R5_RoomSetting>("E1_R5_RoomSetting")
        .Field("puzzle", &E1_R5_RoomSetting::puzzle)
        .Field("fuseBoxFrame", &E1_R5_RoomSetting::fuseBoxFrame)
        .Field("trapDoor", &E1_R5_RoomSetting::trapDoor)
        .Field("corpseUseItem", &E1_R5_RoomSetting::corpseUseItem)
        .Field("gate", &E1_R5_RoomSetting::gate)
        .Field("gateBlock", &E1_R5_RoomSetting::gateBlock)
        .Field("acidTube", &E1_R5_RoomSetting::acidTube);
    registry.Register<E1_R5_ShowFuseBox>("E1_R5_ShowFuseBox")
        .Field("useItem", &E1_R5_ShowFuseBox::useItem)
        .Field("fuseBoxPuzzle", &E1_R5_ShowFuseBox::fuseBoxPuzzle);
    // Besides the sound name, the flag startedOnce is open to scene data, so its starting value
    // need not be the class default.
    registry.Register<E1_R5_Timer>("E1_R5_Timer")
        .Field("soundName", &E1_R5_Timer::soundName)
        .Field("startedOnce", &E1_R5_Timer::startedOnce);
    // The field "distance" occurs on several types in this function, and each one is bound and set
    // separately.
    registry.Register<E1_R5_TimerTrigger>("E1_R5_TimerTrigger")
        .Field("destination", &E1_R5_TimerTrigger::destination)
        .Field("distance", &E1_R5_TimerTrigger::distance)
        .Field("trigger", &E1_R5_TimerTrigger::trigger)
        .Field("canMove", &E1_R5_TimerTrigger::canMove)
        .Field("acidTube", &E1_R5_TimerTrigger::acidTube);
    // The container is looked up by name while the back button is a field. BluePrintNavigation
    // registers a field with the same key, and also looks up a "BluePrintBackButton".
    registry.Register<E1_R6_BluePrint>("E1_R6_BluePrint")
        .Field("useItem", &E1_R6_BluePrint::useItem)
        .Field("bluePrintBackButton", &E1_R6_BluePrint::bluePrintBackButton)
        .Field("initPosition", &E1_R6_BluePrint::initPosition)
        .LooksUp("BluePrintContainer");
    // The eight fields are two e-mails times two languages times two objects, the button and the
    // e-mail. A third e-mail would therefore add four fields. The read operations are per e-mail
    // and not per language, so it would add just one of those.
    registry.Register<E1_R7_EmailHandler>("E1_R7_EmailHandler")
        .Field("email1Btn_EN", &E1_R7_EmailHandler::email1Btn_EN)
        .Field("email1Btn_FA", &E1_R7_EmailHandler::email1Btn_FA)
        .Field("email2Btn_EN", &E1_R7_EmailHandler::email2Btn_EN)
        .Field("email2Btn_FA", &E1_R7_EmailHandler::email2Btn_FA)
        .Field("email1_EN", &E1_R7_EmailHandler::email1_EN)
        .Field("email1_FA", &E1_R7_EmailHandler::email1_FA)
        .Field("email2_EN", &E1_R7_EmailHandler::email2_EN)
        .Field("email2_FA", &E1_R7_EmailHandler::email2_FA)
        .Operation("ReadEmail1", &E1_R7_EmailHandler::ReadEmail1)
        .Operation("ReadEmail2", &E1_R7_EmailHandler::ReadEmail2)
        .Operation("BackButton", &E1_R7_EmailHandler::BackButton)
        .LooksUp("LaptopEmailScreen");
    // Shares the looked-up name "LaptopEmailScreen" with E1_R7_EmailHandler above, so a rename has
    // to be made in both chains. The field is a platform::Weak, which shows that Field accepts
    // weak references as well as the raw pointers used by E1_R8_RoomSetting.
    registry.Register<E1_R7_GetNoteForCarKeys>("E1_R7_GetNoteForCarKeys")
        .Field("useItem", &E1_R7_GetNoteForCarKeys::useItem)
        .LooksUp("LaptopEmailScreen");
    // Needs no fields, because the component gets its click detector from GlobalProperties and
    // compares clicks with its own game object.
    registry.Register<E1_R7_KeypadContainer>("E1_R7_KeypadContainer");
    // The last three fields are results of Subscribe: it replaces both pickups whatever they held,
    // and the animator whenever the laptop exists. Values given to the pickups by a scene
    // therefore do not last past that call. The safeScript member is private, so its address
    // cannot be taken here, and it is found from the safe object instead.
    registry.Register<E1_R7_RoomSetting>("E1_R7_RoomSetting")
        .Field("laptop", &E1_R7_RoomSetting::laptop)
        .Field("laptopUseItem", &E1_R7_RoomSetting::laptopUseItem)
        .Field("lights", &E1_R7_RoomSetting::lights)
        .Field("safe", &E1_R7_RoomSetting::safe)
        .Field("safeUseItem", &E1_R7_RoomSetting::safeUseItem)
        .Field("keyCard", &E1_R7_RoomSetting::keyCard)
        .Field("watch", &E1_R7_RoomSetting::watch)
        .Field("laptopAnimator", &E1_R7_RoomSetting::laptopAnimator)
        .Field("KeyCardPickup", &E1_R7_RoomSetting::KeyCardPickup)
        .Field("watchPickup", &E1_R7_RoomSetting::watchPickup);
    // For the note, adapter and black light, the Item and Pickup fields are overwritten by
    // TakeItem when the object is set. With a null object they keep the value given here, but the
    // pick-up is not linked to its state. The car keys work the other way round: their Pickup is
    // the only field and has to come from the scene.
    registry.Register<E1_R8_RoomSetting>("E1_R8_RoomSetting")
        .Field("password", &E1_R8_RoomSetting::password)
        .Field("passwordItem", &E1_R8_RoomSetting::passwordItem)
        .Field("passwordPickUp", &E1_R8_RoomSetting::passwordPickUp)
        .Field("adapter", &E1_R8_RoomSetting::adapter)
        .Field("adapterItem", &E1_R8_RoomSetting::adapterItem)
        .Field("adapterPickUp", &E1_R8_RoomSetting::adapterPickUp)
        .Field("lights", &E1_R8_RoomSetting::lights)
        .Field("blackLight", &E1_R8_RoomSetting::blackLight)
        .Field("blackLightItem", &E1_R8_RoomSetting::blackLightItem)
        .Field("blackLightPickUp", &E1_R8_RoomSetting::blackLightPickUp)
        .Field("carKeysPickup", &E1_R8_RoomSetting::carKeysPickup);
    // One reference is enough, since the room script reaches the gun's Item through the Pickup's
    // game object.
    registry.Register<E1_R9_RoomSetting>("E1_R9_RoomSetting")
        .Field("handGunPickup", &E1_R9_RoomSetting::handGunPickup);
    // If this is left null, OnFirstFrame links nothing and using the ladder does not set the
    // LadderUsed state through this component.
    registry.Register<E1_R9_UseLadder>("E1_R9_UseLadder")
        .Field("ladderInteraction", &E1_R9_UseLadder::ladderInteraction);
    registry.Register<Ghost_EL_General>("Ghost_EL_General");
    // This type name has no E1_ prefix, and neither do Room1Setting and Room3_Setting below. The
    // string follows the class name exactly, so do not add the prefix for uniformity.
    registry.Register<R1_R6_RoomSetting>("R1_R6_RoomSetting")
        .Field("hose", &R1_R6_RoomSetting::hose)
        .Field("door", &R1_R6_RoomSetting::door)
        .Field("lights", &R1_R6_RoomSetting::lights)
        .Field("hoseItem", &R1_R6_RoomSetting::hoseItem)
        .Field("hosePickUp", &R1_R6_RoomSetting::hosePickUp)
        .Field("doorInteraction", &R1_R6_RoomSetting::doorInteraction)
        .Field("doorUseCrowbar", &R1_R6_RoomSetting::doorUseCrowbar)
        .Field("doorControl", &R1_R6_RoomSetting::doorControl);
    // Registered without an underscore, unlike Room3_Setting. The key "cutScenestate" has a small
    // s in its last word, and "useKeyPad" a capital P, although the looked-up name is
    // "KeypadContainer".
    registry.Register<Room1Setting>("Room1Setting")
        .Field("playableCutScene", &Room1Setting::playableCutScene)
        .Field("door", &Room1Setting::door)
        .Field("cutScenestate", &Room1Setting::cutScenestate)
        .Field("crowbar", &Room1Setting::crowbar)
        .Field("knife", &Room1Setting::knife)
        .Field("backPack", &Room1Setting::backPack)
        .Field("doorInteraction", &Room1Setting::doorInteraction)
        .Field("useKeyPad", &Room1Setting::useKeyPad)
        .LooksUp("KeypadContainer");
    // The toolbox keys mix their capitals: "toolBox" and "toolBoxItem", but "toolboxPickUp".
    // Likewise "carKeyInteractionManager" is singular, while the type registered above is
    // CarKeysInteractionManager. This type's own name is also the string that
    // CarInteractionManager looks up.
    registry.Register<Room3_Setting>("Room3_Setting")
        .Field("car", &Room3_Setting::car)
        .Field("car_hose", &Room3_Setting::car_hose)
        .Field("car_hose_can", &Room3_Setting::car_hose_can)
        .Field("carInteractionManager", &Room3_Setting::carInteractionManager)
        .Field("toolBox", &Room3_Setting::toolBox)
        .Field("carKeyInteractionManager", &Room3_Setting::carKeyInteractionManager)
        .Field("vanAnimated", &Room3_Setting::vanAnimated)
        .Field("vanStartPosition", &Room3_Setting::vanStartPosition)
        .Field("vanFinalPositionMarker", &Room3_Setting::vanFinalPositionMarker)
        .Field("trapDoorInteraction", &Room3_Setting::trapDoorInteraction)
        .Field("toolBoxItem", &Room3_Setting::toolBoxItem)
        .Field("toolboxPickUp", &Room3_Setting::toolboxPickUp);
    // The timer's value and its visibility are separate fields, so either can be preset without
    // the other.
    registry.Register<GlobalAcidMachineTimer>("GlobalAcidMachineTimer")
        .Field("timerText", &GlobalAcidMachineTimer::timerText)
        .Field("visible", &GlobalAcidMachineTimer::visible)
        .Field("timer", &GlobalAcidMachineTimer::timer);
}

// The registry is filled while it is a local, non-const object, since each pass takes it by
// non-const reference. It is returned by value and becomes const only in the caller. A further
// group of types needs its own call here, or its statements never run.
ComponentRegistry MakeRegistry() {
    ComponentRegistry registry;
    RegisterCommonComponents(registry);
    RegisterSceneFlowTypes(registry);
    RegisterRoomTypes(registry);
    return registry;
}

} // namespace

// The function-local static is built on the first call and reused afterwards, so later callers get
// a reference to the same object, valid until the program's statics are destroyed. The language
// guarantees a single construction even when first calls overlap on several threads. Building it
// on demand also avoids relying on the order in which statics in other source files are set up.
const ComponentRegistry& Episode1Components() {
    static const ComponentRegistry registry = MakeRegistry();
    return registry;
}
