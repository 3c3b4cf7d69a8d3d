// Starts the input library on the game window and owns its keyboard, mouse and joysticks.
#include "KaInputOisManager.h"

#include <SDL_video.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "KaInputSdlKeyboard.h"
#include "KaInputSdlMouse.h"
#include "View.h"

// Opens the OIS input system on the game window, prints which devices it finds and creates the
// keyboard, mouse and joysticks, which it owns until destruction. Start runs the steps in order:
// input system, census, keyboard and mouse, then joysticks. m_pInputManager links them and stays
// null without a window or after a failure; the census and joystick steps test for that. Joystick
// events go to one shared EventHandler, whose methods just print them and return true.
KaInputOisManager* g_pKaInputOisManager = nullptr;

namespace
{
const char* const kTypeWords[] = {"OISUnknown", "OISKeyboard", "OISMouse", "OISJoyStick", "OISTablet", "OISOther"};

// Negative types and those from 6 up read as the first word, so the table is never indexed out of
// range.
const char* TypeWord(int type) { return (type >= 0 && type < 6) ? kTypeWords[type] : kTypeWords[0]; }

const char* VendorOf(const OIS::EventArg& arg) { return arg.device ? arg.device->vendor().c_str() : ""; }
} // namespace

void KaInputOisManager::CreateInstance()
{
    if (g_pKaInputOisManager == nullptr)
        g_pKaInputOisManager = new KaInputOisManager();
}

void KaInputOisManager::DeleteInstance()
{
    delete g_pKaInputOisManager;
    g_pKaInputOisManager = nullptr;
}

KaInputOisManager::EventHandler& KaInputOisManager::GetEventHandler()
{
    // One handler serves all joysticks; as a function static it is built on first use and is not
    // tied to the manager's lifetime.
    static EventHandler handler;
    return handler;
}

KaInputOisManager::~KaInputOisManager()
{
    // Keyboard and mouse were made with new in Start, so delete frees them, and they go before the
    // manager they were given.
    delete m_pKeyboard;
    m_pKeyboard = nullptr;
    delete m_pMouse;
    m_pMouse = nullptr;
    for (OIS::JoyStick*& joystick : m_apJoysticks)
    {
        // Joysticks came from the manager's factory, so they go back through it, before
        // destroyInputSystem ends it.
        if (joystick != nullptr && m_pInputManager != nullptr)
            m_pInputManager->destroyInputObject(joystick);
        joystick = nullptr;
    }
    if (m_pInputManager != nullptr)
        OIS::InputManager::destroyInputSystem(m_pInputManager);
    m_pInputManager = nullptr;
}

void KaInputOisManager::Start()
{
    eng::View& view = eng::View::instance();
    if (view.sdlWindow() != nullptr)
        SDL_ShowWindow(view.sdlWindow());
    CreateInputSystem();
    // The census comes before CreateJoysticks because listFreeDevices reports only devices not yet
    // claimed.
    PrintCensus();
    // Keyboard and mouse: SDL owns the game window, and X lets a second client neither select
    // its button events (the library's mouse dies with BadAccess) nor see its key presses
    // cleanly (only releases get through). So the library's manager stays on the window for the
    // census and the joysticks, while the keyboard and mouse handed to the game are library
    // devices fed from the window's SDL events at the same capture step.
    try
    {
        // Both are created even if the manager is null. If the mouse throws, the keyboard stays
        // and the destructor frees it.
        m_pKeyboard = new KaInputSdlKeyboard(m_pInputManager);
        m_pMouse = new KaInputSdlMouse(m_pInputManager);
    }
    catch (const OIS::Exception& e)
    {
        std::printf("\nException raised on keyboard or mouse creation: %s\n", e.eText);
    }
    CreateJoysticks();
    // Messages begin with a newline rather than end with one, so this closes the last line, and
    // the flush shows the report at once.
    std::printf("\n");
    std::fflush(stdout);
}

void KaInputOisManager::CreateInputSystem()
{
    const unsigned long window = eng::View::instance().getNativeWindowId();
    if (window == 0)
        return; // no X11 window (off-screen runs): no joysticks either
    OIS::ParamList params;
    // The library takes the window handle as decimal text: 0x1A00007 is passed as 27262983.
    params.insert(std::make_pair(std::string("WINDOW"), std::to_string(window)));
    // Read the devices only while the window has the focus and never take the pointer or the
    // keyboard from the desktop; leave the X server's key repeat alone.
    params.insert(std::make_pair(std::string("x11_mouse_grab"), std::string("false")));
    params.insert(std::make_pair(std::string("x11_mouse_hide"), std::string("false")));
    params.insert(std::make_pair(std::string("x11_keyboard_grab"), std::string("false")));
    params.insert(std::make_pair(std::string("XAutoRepeatOn"), std::string("true")));
    try
    {
        m_pInputManager = OIS::InputManager::createInputSystem(params);
    }
    catch (const OIS::Exception& e)
    {
        std::printf("\nException raised on input system creation: %s\n", e.eText);
        // Start carries on after a failure; null makes PrintCensus report no manager and
        // CreateJoysticks do nothing.
        m_pInputManager = nullptr;
    }
}

void KaInputOisManager::PrintCensus()
{
    const unsigned int v = OIS::InputManager::getVersionNumber();
    // The version is packed as major, minor and patch from the high bits down: 0x0A0B0C would
    // print as 10.11.12.
    std::printf("OIS Version: %u.%u.%u", v >> 16, (v >> 8) & 0xFF, v & 0xFF);
    if (m_pInputManager == nullptr)
    {
        std::printf("\nManager: none (no game window to read)");
        return;
    }
    std::printf("\nRelease Name: %s", m_pInputManager->getVersionName().c_str());
    std::printf("\nManager: %s", m_pInputManager->inputSystemName().c_str());
    std::printf("\nTotal Keyboards: %d", m_pInputManager->getNumberOfDevices(OIS::OISKeyboard));
    std::printf("\nTotal Mice: %d", m_pInputManager->getNumberOfDevices(OIS::OISMouse));
    std::printf("\nTotal JoySticks: %d", m_pInputManager->getNumberOfDevices(OIS::OISJoyStick));
    const OIS::DeviceList devices = m_pInputManager->listFreeDevices();
    // Each entry pairs a device type with its vendor text, and one type can occur several times.
    for (const auto& d : devices)
        std::printf("\n\tDevice: %s Vendor: %s", TypeWord(d.first), d.second.c_str());
}

void KaInputOisManager::CreateJoysticks()
{
    if (m_pInputManager == nullptr)
        return;
    // Joysticks beyond kJoystickSlots are counted in the census but not opened.
    const int count = std::min(m_pInputManager->getNumberOfDevices(OIS::OISJoyStick), kJoystickSlots);
    for (int i = 0; i < count; ++i)
    {
        try
        {
            // The true asks for buffered mode, in which the library reports changes through the
            // callback set below.
            OIS::JoyStick* joystick =
                static_cast<OIS::JoyStick*>(m_pInputManager->createInputObject(OIS::OISJoyStick, true));
            // Stored before anything is called on it, so the destructor still destroys it if a
            // later line throws.
            m_apJoysticks[i] = joystick;
            joystick->setEventCallback(&GetEventHandler());
            std::printf("\n\nCreating Joystick %d", i + 1);
            std::printf("\n\tAxes: %d", joystick->getNumberOfComponents(OIS::OIS_Axis));
            std::printf("\n\tSliders: %d", joystick->getNumberOfComponents(OIS::OIS_Slider));
            std::printf("\n\tPOV/HATs: %d", joystick->getNumberOfComponents(OIS::OIS_POV));
            std::printf("\n\tButtons: %d", joystick->getNumberOfComponents(OIS::OIS_Button));
            std::printf("\n\tVector3: %d", joystick->getNumberOfComponents(OIS::OIS_Vector3));
        }
        catch (const OIS::Exception& e)
        {
            std::printf("\nException raised on joystick creation: %s\n", e.eText);
            // One failure ends the loop; joysticks already stored stay in use.
            break;
        }
    }
}

// --- EventHandler: diagnostics only ---

bool KaInputOisManager::EventHandler::keyPressed(const OIS::KeyEvent& arg)
{
    std::printf("\n%s KeyPressed {%d} || Character (%c)", VendorOf(arg), static_cast<int>(arg.key),
                static_cast<char>(arg.text));
    return true;
}

bool KaInputOisManager::EventHandler::keyReleased(const OIS::KeyEvent& arg)
{
    std::printf("\n%s KeyReleased {%d}", VendorOf(arg), static_cast<int>(arg.key));
    return true;
}

bool KaInputOisManager::EventHandler::mouseMoved(const OIS::MouseEvent& arg)
{
    const OIS::MouseState& s = arg.state;
    // Z carries the wheel; abs is the running position and rel the latest change.
    std::printf("\nMouseMoved: Abs(%d, %d, %d) Rel(%d, %d, %d)", s.X.abs, s.Y.abs, s.Z.abs, s.X.rel, s.Y.rel, s.Z.rel);
    return true;
}

bool KaInputOisManager::EventHandler::mousePressed(const OIS::MouseEvent&, OIS::MouseButtonID id)
{
    std::printf("\nMouse button #%d pressed.", static_cast<int>(id));
    return true;
}

bool KaInputOisManager::EventHandler::mouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID id)
{
    std::printf("\nMouse button #%d released.", static_cast<int>(id));
    return true;
}

bool KaInputOisManager::EventHandler::buttonPressed(const OIS::JoyStickEvent& arg, int button)
{
    std::printf("\n%s. Button Pressed # %d", VendorOf(arg), button);
    return true;
}

bool KaInputOisManager::EventHandler::buttonReleased(const OIS::JoyStickEvent& arg, int button)
{
    std::printf("\n%s. Button Released # %d", VendorOf(arg), button);
    return true;
}

bool KaInputOisManager::EventHandler::axisMoved(const OIS::JoyStickEvent& arg, int axis)
{
    if (axis < 0 || axis >= static_cast<int>(arg.state.mAxes.size()))
        return true;
    const int value = arg.state.mAxes[static_cast<size_t>(axis)].abs;
    // Small offsets around the centre print nothing, and a value exactly at kAxisDeadZone, on
    // either side, is still silent.
    if (value > kAxisDeadZone || value < -kAxisDeadZone)
        std::printf("\n%s. Axis # %d Value: %d", VendorOf(arg), axis, value);
    return true;
}

bool KaInputOisManager::EventHandler::povMoved(const OIS::JoyStickEvent& arg, int pov)
{
    // The library's joystick state holds four POV entries, so 3 is the last valid index.
    if (pov < 0 || pov >= 4)
        return true;
    const int direction = arg.state.mPOV[pov].direction;
    std::printf("\n%s. POV%d ", VendorOf(arg), pov);
    // The direction is a set of bits, and at most one of each opposing pair is printed: North and
    // East together give NorthEast.
    if (direction & OIS::Pov::North)
        std::printf("North");
    else if (direction & OIS::Pov::South)
        std::printf("South");
    if (direction & OIS::Pov::East)
        std::printf("East");
    else if (direction & OIS::Pov::West)
        std::printf("West");
    // Centered is zero, with no bit to mask, so it needs an equality test.
    if (direction == OIS::Pov::Centered)
        std::printf("Centered");
    return true;
}

bool KaInputOisManager::EventHandler::vector3Moved(const OIS::JoyStickEvent& arg, int index)
{
    // The number of vectors depends on the device, hence the check against the size before
    // indexing.
    if (index < 0 || index >= static_cast<int>(arg.state.mVectors.size()))
        return true;
    const OIS::Vector3& v = arg.state.mVectors[static_cast<size_t>(index)];
    std::printf("\n%s. Orientation # %d X Value: %f Y Value: %f Z Value: %f", VendorOf(arg), index, v.x, v.y, v.z);
    return true;
}
