#pragma once

// The codes that scenes store in path events. The names are the authored ones; their meaning is the scripts'.

/// What a main-line event asks of the scripts. The codes from 903 on are spare.
enum class MainEventType {
    切换操作视角 = 10,           ///< switch the control view
    隐藏or显示所有操作界面 = 20, ///< hide or show all controls
    UI黑条 = 30,                 ///< black bars
    整体停留不动 = 50,           ///< the whole group halts
    角色复位 = 70,               ///< the characters return to their places
    角色播放动作 = 90,           ///< a character plays an action
    敌怪出生_按路径移动 = 100,   ///< enemies spawn and follow a path
    敌怪_原地不动 = 110,         ///< enemies stay in place
    释放可碰撞物体 = 200,        ///< release a collidable object
    触发集 = 250,                ///< trigger set
    切换海空陆 = 300,            ///< switch between sea, air and land
    使用技能 = 400,              ///< use a skill
    环境技能 = 410,              ///< environment skill
    环境技能控制 = 411,          ///< control an environment skill
    环境掉落 = 450,              ///< environment drop
    解救人员 = 500,              ///< rescue people
    切换到下一主线路经 = 600,    ///< go on to the next main-line path
    战斗结束 = 800,              ///< the battle ends
    切换角色 = 901,              ///< switch character
    大招UI_close_open = 902,     ///< close or open the ultimate-skill UI
    备用事件_903 = 903,
    备用事件_904 = 904,
    备用事件_905 = 905,
    备用事件_906 = 906,
    备用事件_907 = 907,
    备用事件_908 = 908,
    备用事件_909 = 909,
    备用事件_910 = 910,
    备用事件_911 = 911,
    备用事件_912 = 912,
    备用事件_913 = 913,
    备用事件_914 = 914,
    备用事件_915 = 915,
    备用事件_916 = 916,
    备用事件_917 = 917,
    备用事件_918 = 918,
    备用事件_919 = 919,
    备用事件_920 = 920,
};

/// The same for a monster path. The codes from 2001 on are spare.
enum class MonsterEventType {
    原地停留 = 1001,           ///< stay in place
    释放技能 = 1100,           ///< cast a skill
    环境掉落 = 1150,           ///< environment drop
    切换到下一怪物路经 = 1200, ///< go on to the next monster path
    备用事件_2001 = 2001,
    备用事件_2002 = 2002,
    备用事件_2003 = 2003,
    备用事件_2004 = 2004,
    备用事件_2005 = 2005,
    备用事件_2006 = 2006,
    备用事件_2007 = 2007,
    备用事件_2008 = 2008,
    备用事件_2009 = 2009,
    备用事件_2010 = 2010,
    备用事件_2011 = 2011,
    备用事件_2012 = 2012,
    备用事件_2013 = 2013,
    备用事件_2014 = 2014,
    备用事件_2015 = 2015,
    备用事件_2016 = 2016,
    备用事件_2017 = 2017,
    备用事件_2018 = 2018,
    备用事件_2019 = 2019,
    备用事件_2020 = 2020,
};

/// The black curtain goes on, or off.
enum class BLKUIType {
    黑幕打开 = 0,
    黑幕关闭 = 1,
};

/// Pause the loop, or resume it.
enum class PauseOrDo {
    暂停循环 = 0,
    恢复循环 = 1,
};

/// Every kind of skill; a normal attack, a skill or an ultimate.
enum class EnvoSkillType {
    所有类型的技能 = 0,
    普攻 = 10,
    技能 = 100,
    大招 = 1000,
};

/// Cast once, or repeatedly.
enum class EnvoExcuteType {
    单次释放 = 0,
    循环释放 = 1,
};

/// Hide, or show.
enum class YCOrXs {
    隐藏 = 0,
    显示 = 1,
};

/// A battle at sea, in the air or on land.
enum class FTSceneType {
    海战 = 1,
    空战 = 2,
    陆战 = 3,
};

/// Activate, or close.
enum class tgType {
    激活 = 0,
    关闭 = 1,
};

enum class ViewType {
    前进视角_追背 = 10,   ///< forward, from behind
    横屏视角 = 20,        ///< from the side
    俯视角_左右 = 30,     ///< from above, left to right
    俯视角_前后 = 31,     ///< from above, front to back
    横屏倾斜 = 40,        ///< from the side, tilted
    前进倾斜 = 50,        ///< forward, tilted
    后退视角_未实装 = 60, ///< backward
};

/// Forward, or in reverse.
enum class FWDType {
    正向 = 1,
    反向 = -1,
};

/// The given skill, or the one in the monster table.
enum class FTCDataType {
    指定技能ID_F_ = 0,
    c_monster表配置技能 = 1,
};

/// A normal attack, a skill or an ultimate.
enum class FTSkillType {
    普攻 = 10,
    技能 = 100,
    大招 = 1000,
};

/// Cast once, repeatedly, or repeatedly with a growing cooldown.
enum class FSExcuteType {
    单次释放 = 0,
    循环释放 = 1,
    循环释放_CD递增 = 2,
};

/// The entrance, transitions, the exit; attacks from 101, and spare actions from 201.
enum class PlayerAnimType {
    入场动作 = 0,
    过场动作1 = 1,
    过场动作2 = 2,
    过场动作3 = 3,
    过场动作4 = 4,
    过场动作5 = 5,
    过场动作6 = 6,
    过场动作7 = 7,
    过场动作8 = 8,
    离场动作 = 9,
    攻击动作1 = 101,
    攻击动作2 = 102,
    攻击动作3 = 103,
    攻击动作4 = 104,
    攻击动作5 = 105,
    攻击动作6 = 106,
    攻击动作7 = 107,
    攻击动作8 = 108,
    攻击动作9 = 109,
    攻击动作10 = 110,
    备用动作1 = 201,
    备用动作2 = 202,
    备用动作3 = 203,
    备用动作4 = 204,
    备用动作5 = 205,
    备用动作6 = 206,
    备用动作7 = 207,
    备用动作8 = 208,
    备用动作9 = 209,
    备用动作10 = 210,
    备用动作11 = 211,
    备用动作12 = 212,
    备用动作13 = 213,
    备用动作14 = 214,
    备用动作15 = 215,
    备用动作16 = 216,
    备用动作17 = 217,
    备用动作18 = 218,
    备用动作19 = 219,
    备用动作20 = 220,
};

/// The keys of general-purpose integers, floats and texts.
enum class CamMLIntkey {
    整数值_1 = 1,
    整数值_2 = 2,
    整数值_3 = 3,
    整数值_4 = 4,
    整数值_5 = 5,
    整数值_6 = 6,
    整数值_7 = 7,
    整数值_8 = 8,
    整数值_9 = 9,
    整数值_10 = 10,
    整数值_11 = 11,
    整数值_12 = 12,
    整数值_13 = 13,
    整数值_14 = 14,
    整数值_15 = 15,
};

enum class CamMLFloatkey {
    浮点值_1 = 101,
    浮点值_2 = 102,
    浮点值_3 = 103,
    浮点值_4 = 104,
    浮点值_5 = 105,
    浮点值_6 = 106,
    浮点值_7 = 107,
    浮点值_8 = 108,
    浮点值_9 = 109,
    浮点值_10 = 110,
    浮点值_11 = 111,
    浮点值_12 = 112,
    浮点值_13 = 113,
    浮点值_14 = 114,
    浮点值_15 = 115,
};

enum class CamMLStringkey {
    字符串_1 = 201,
    字符串_2 = 202,
    字符串_3 = 203,
    字符串_4 = 204,
    字符串_5 = 205,
    字符串_6 = 206,
    字符串_7 = 207,
    字符串_8 = 208,
    字符串_9 = 209,
    字符串_10 = 210,
};
