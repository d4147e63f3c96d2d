#pragma once
// CKTKSoundPlayer: menu sounds played on a background thread, so a menu
// never waits for a sound. The latest request wins; requests that arrive
// while a sound plays may be merged into one.

#include <windows.h>

#include <atomic>

enum KTKSoundEvent {
    ktkSoundNone = 0,
    ktkSoundMenuCommand = 1, // a control was executed
    ktkSoundMenuPopup = 2, // a popup opened
};

class CKTKSoundPlayer {
public:
    CKTKSoundPlayer();
    // Stops the thread and waits for it.
    virtual ~CKTKSoundPlayer();

    CKTKSoundPlayer(const CKTKSoundPlayer&) = delete;
    CKTKSoundPlayer& operator=(const CKTKSoundPlayer&) = delete;

    // Starts the player thread when there is none, then hands it the sound.
    void PlaySoundEvent(KTKSoundEvent sound);
    // Asks the thread to end and waits until it has: the thread wakes on
    // the request and leaves after the sound it may be playing.
    void StopThread();

    BOOL IsThreadRunning() const { return m_hThread != nullptr; }

private:
    static DWORD WINAPI PlayerThreadProc(LPVOID lpParameter);
    void RunPlayer();

    std::atomic<int> m_nSoundPending{ktkSoundNone};
    std::atomic<bool> m_bStopThread{false};
    HANDLE m_hThread = nullptr;
    HANDLE m_hEvent = nullptr; // manual reset: a request is waiting
};

// The process-wide sound player.
CKTKSoundPlayer* KTKGetSoundPlayer();
