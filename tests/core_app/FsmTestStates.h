// A state that records its life cycle into a shared log, for the state machine tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "KaFsmState.h"

class RecordingState : public KaFsmState
{
public:
    RecordingState(std::vector<std::string>* log, std::string name) : m_pLog(log), m_Name(std::move(name)) {}

    void Init() override
    {
        KaFsmState::Init();
        m_pLog->push_back(m_Name + ".Init");
    }
    void Deinit() override
    {
        KaFsmState::Deinit();
        m_pLog->push_back(m_Name + ".Deinit");
    }
    std::uint32_t Update(float dt) override
    {
        KaFsmState::Update(dt);
        m_pLog->push_back(m_Name + ".Update");
        if (m_OnUpdate)
            m_OnUpdate(*this);
        return m_uCode;
    }
    void OnKeyPressed(OIS::KeyCode key) override { m_Keys.push_back(key); }

    // What Update does after logging, and the code it returns.
    std::function<void(RecordingState&)> m_OnUpdate;
    std::uint32_t m_uCode = 0;
    std::vector<OIS::KeyCode> m_Keys;

private:
    std::vector<std::string>* m_pLog;
    std::string m_Name;
};
