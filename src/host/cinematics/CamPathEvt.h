#pragma once

#include "engine/scene/Behaviour.h"
#include "host/cinematics/PathEventCodes.h"

/// Something that happens at a `PathEventPoint`. Players hand it to a script, which reads its code and its fields.
class CamPathEvt : public Behaviour {
public:
    /// Its number within its point; below 100 it keeps `m_evtIdx` unique within the path.
    int m_idx = 0;
    int m_evtIdx = 0;
    float delay = 0.0f;

    virtual int GetEvtType() const;
    /// Whether scripts must load something for it before the path plays.
    virtual bool NeedLoad() const;
    void SetEvtIdx(int ix);
};

// The general-purpose parameters of an event: a description, a value and a key.

class CamMLInt : public RefCounted {
public:
    std::string desc;
    int v = 0;
    CamMLIntkey k = CamMLIntkey::整数值_1;
};

class CamMLFloat : public RefCounted {
public:
    std::string desc;
    float v = 0.0f;
    CamMLFloatkey k = CamMLFloatkey::浮点值_1;
};

class CamMLString : public RefCounted {
public:
    std::string desc;
    std::string v;
    CamMLStringkey k = CamMLStringkey::字符串_1;
};
