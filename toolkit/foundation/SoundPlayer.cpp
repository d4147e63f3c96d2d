/*
 * Plays menu sounds on a background thread, so the caller does not wait for playback. A request
 * goes into a single slot and signals an event; the worker empties the slot, plays, and waits
 * again. A newer request overwrites one not yet taken.
 */
#include "toolkit/foundation/SoundPlayer.h"

#include <mmsystem.h>

CKTKSoundPlayer::CKTKSoundPlayer()
    : m_hEvent(::CreateEvent(nullptr, TRUE, FALSE, nullptr))
{
}

CKTKSoundPlayer::~CKTKSoundPlayer()
{
    StopThread();
    if (m_hEvent)
        ::CloseHandle(m_hEvent);
}

void CKTKSoundPlayer::PlaySoundEvent(KTKSoundEvent sound)
{
    if (!m_hEvent)
        return;
    if (!m_hThread) {
        // StopThread leaves the stop flag set, so it is cleared here to let a later request start
        // a new thread.
        m_nSoundPending = ktkSoundNone;
        m_bStopThread = false;
        ::ResetEvent(m_hEvent);
        m_hThread = ::CreateThread(nullptr, 0, PlayerThreadProc, this, CREATE_SUSPENDED, nullptr);
        if (!m_hThread)
            return;
        ::SetThreadPriority(m_hThread, THREAD_PRIORITY_BELOW_NORMAL);
        ::ResumeThread(m_hThread);
    }
    // The slot is filled before the event is set. The worker resets the event before it reads the
    // slot, so a request arriving in between is still found.
    m_nSoundPending = sound;
    ::SetEvent(m_hEvent);
}

void CKTKSoundPlayer::StopThread()
{
    if (!m_hThread)
        return;
    m_bStopThread = true;
    ::SetEvent(m_hEvent);
    ::WaitForSingleObject(m_hThread, INFINITE);
    ::CloseHandle(m_hThread);
    m_hThread = nullptr;
}

DWORD WINAPI CKTKSoundPlayer::PlayerThreadProc(LPVOID lpParameter)
{
    static_cast<CKTKSoundPlayer*>(lpParameter)->RunPlayer();
    return 0;
}

void CKTKSoundPlayer::RunPlayer()
{
    constexpr DWORD kFlags = SND_ALIAS | SND_NODEFAULT | SND_NOWAIT;
    while (!m_bStopThread) {
        switch (m_nSoundPending.exchange(ktkSoundNone)) {
        case ktkSoundMenuCommand:
            ::PlaySound(L"MenuCommand", nullptr, kFlags);
            break;
        case ktkSoundMenuPopup:
            ::PlaySound(L"MenuPopup", nullptr, kFlags);
            break;
        default:
            break;
        }
        ::WaitForSingleObject(m_hEvent, INFINITE);
        if (m_bStopThread)
            break;
        ::ResetEvent(m_hEvent);
    }
    ::PlaySound(nullptr, nullptr, SND_PURGE);
}

CKTKSoundPlayer* KTKGetSoundPlayer()
{
    static CKTKSoundPlayer instance;
    return &instance;
}
