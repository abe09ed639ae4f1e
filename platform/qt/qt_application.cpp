// platform/qt/qt_application.cpp: the QApplication and the Qt host around one run of the program.
#include "platform/qt/qt_application.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/input.h"
#include "platform/messages.h"
#include "platform/open_file_dialog.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_platform_choice.h"

namespace platform {

void InstallQtFileChooser();  // qt_open_file_dialog.cpp

namespace {

// Surfaces and decoded pictures are blocks of megabytes that come and go (the sea is decoded,
// drawn into the kept layer and let go; a pop-up's picture lives as long as the pop-up). glibc
// raises its threshold for mapping a block of its own to the largest block freed so far, after
// which such blocks come from the heap and their pages stay with the program once freed: on a
// scaled screen that kept 10 MB or more. A fixed threshold hands every large block back.
void ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

bool keysAtMenu = false;  // a key is being delivered to a menu or the menu bar

// Keys held by the game are dropped before anything of the toolkit sees them: the accelerators,
// the buttons' mnemonics and every widget's own keys alike. Only the menus still take them (the
// menu bar's mnemonics come to the bar as shortcuts); a command they choose is told as chosen by
// keys, for the hold to judge.
class GameApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (!KeysHeld() || !IsKeyEvent(event->type())) return QApplication::notify(receiver, event);
        // Not accepted, it lets the toolkit look for a shortcut, whose owner is judged below.
        if (event->type() == QEvent::ShortcutOverride) return QApplication::notify(receiver, event);
        // An open menu takes every key, through its window first.
        const bool toMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr ||
                            qobject_cast<QMenuBar*>(receiver) != nullptr;
        if (!toMenu) {
            event->accept();
            return true;
        }
        const bool before = keysAtMenu;
        keysAtMenu = true;
        const bool taken = QApplication::notify(receiver, event);
        keysAtMenu = before;
        return taken;
    }

  private:
    static bool IsKeyEvent(QEvent::Type type) {
        return type == QEvent::KeyPress || type == QEvent::KeyRelease ||
               type == QEvent::ShortcutOverride || type == QEvent::Shortcut;
    }
};

}  // namespace

bool KeysChoosingFromMenu() { return keysAtMenu; }

void RunOnQtHost(int argc, char** argv, const std::function<void()>& program) {
    ReturnLargeBlocksWhenFreed();
    RequestQtPlatform();
    GameApplication application(argc, argv);
    QApplication::setApplicationName("Tidewrack");
    QApplication::setDesktopFileName("tidewrack");
    QtHost host;
    SetHost(&host);
    InstallQtFileChooser();
    program();
    ResetMessageQueue();
    SetOpenFileChooser(nullptr);
    SetHost(nullptr);
}

}  // namespace platform
