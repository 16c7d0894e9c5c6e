// The game's save record classes as the .NET runtime sees them: same names, fields and field order.
using System;
using System.Collections.Generic;

namespace Pelmora
{
    [Serializable]
    public class PlayerData
    {
        public int coins;
        public int currentLevel;
        public List<ProgressionPersistentData> progressionPersistentData;
    }
}

[Serializable]
public class ProgressionPersistentData
{
    public int currentProgression;
    public int packageAvailable;
}

[Serializable]
public class IncrementalPlayerData
{
    public int yearStartLevel;
    public int dudeIncomeLevel;
}
