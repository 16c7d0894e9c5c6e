// Writes and reads the save records with the runtime's own binary serializer, as a peer for interop tests.
//   write-player OUT COINS LEVEL [PROGRESSION AVAILABLE]...   write-upgrade OUT YEAR INCOME
//   read-player IN    read-upgrade IN    (print one line of space-separated values; exit 3 on a wrong class)
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using Pelmora;

public static class NrbfPeer
{
    static void Write(string path, object root)
    {
        using (FileStream file = File.Create(path))
        {
            new BinaryFormatter().Serialize(file, root);
        }
    }

    static object Read(string path)
    {
        using (FileStream file = File.OpenRead(path))
        {
            return new BinaryFormatter().Deserialize(file);
        }
    }

    static int WritePlayer(string[] args)
    {
        PlayerData data = new PlayerData();
        data.coins = int.Parse(args[2]);
        data.currentLevel = int.Parse(args[3]);
        data.progressionPersistentData = new List<ProgressionPersistentData>();
        for (int i = 4; i + 1 < args.Length; i += 2)
        {
            ProgressionPersistentData entry = new ProgressionPersistentData();
            entry.currentProgression = int.Parse(args[i]);
            entry.packageAvailable = int.Parse(args[i + 1]);
            data.progressionPersistentData.Add(entry);
        }
        Write(args[1], data);
        return 0;
    }

    static int ReadPlayer(string path)
    {
        PlayerData data = Read(path) as PlayerData;
        if (data == null) return 3;
        List<ProgressionPersistentData> list = data.progressionPersistentData;
        Console.Write("PlayerData {0} {1} {2}", data.coins, data.currentLevel, list == null ? -1 : list.Count);
        if (list != null)
        {
            foreach (ProgressionPersistentData entry in list)
            {
                Console.Write(" {0} {1}", entry.currentProgression, entry.packageAvailable);
            }
        }
        Console.WriteLine();
        return 0;
    }

    static int WriteUpgrade(string[] args)
    {
        IncrementalPlayerData data = new IncrementalPlayerData();
        data.yearStartLevel = int.Parse(args[2]);
        data.dudeIncomeLevel = int.Parse(args[3]);
        Write(args[1], data);
        return 0;
    }

    static int ReadUpgrade(string path)
    {
        IncrementalPlayerData data = Read(path) as IncrementalPlayerData;
        if (data == null) return 3;
        Console.WriteLine("IncrementalPlayerData {0} {1}", data.yearStartLevel, data.dudeIncomeLevel);
        return 0;
    }

    public static int Main(string[] args)
    {
        if (args.Length >= 4 && args[0] == "write-player") return WritePlayer(args);
        if (args.Length == 4 && args[0] == "write-upgrade") return WriteUpgrade(args);
        if (args.Length == 2 && args[0] == "read-player") return ReadPlayer(args[1]);
        if (args.Length == 2 && args[0] == "read-upgrade") return ReadUpgrade(args[1]);
        Console.Error.WriteLine("usage: write-player OUT COINS LEVEL [PROGRESSION AVAILABLE]... | write-upgrade OUT YEAR INCOME | read-player IN | read-upgrade IN");
        return 2;
    }
}
